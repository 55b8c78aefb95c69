/*
 * Decides a race at its finish line, or fails the level when the player's bus enters a crash
 * volume. While an opponent is set, each step compares both buses' distances to this object and
 * writes the player's place to the HUD. The trigger then tells the cases apart by tag and by the
 * running level's isRace flag. Both ways of failing wait in real time before LevelFail, and look
 * the controller up again once the wait is over.
 */
#include "game/level/LevelFailScript.h"

#include <cmath>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/BusParts.h"
#include "game/shared/SceneHelpers.h"

namespace game {

namespace {
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};
}  // namespace

void LevelFailScript::step() {
  const GameplayController* gc = GameplayController::instance.get();
  if (!busAI || gc == nullptr || !gc->bus) return;
  const engine::Vec3 here = transform().position();
  busAIDistance = glm::length(busAI->transform().position() - here);
  playerDistance = glm::length(gc->bus->transform().position() - here);
  if (!gc->racePositionText) return;
  // The nearer bus is in front, and a tie counts for the player. At 40 from the line against the
  // opponent's 35, the label turns red and shows "2/2".
  const bool behind = playerDistance > busAIDistance;
  gc->racePositionText->color = behind ? kRed : kWhite;
  gc->racePositionText->text = behind ? "2/2" : "1/2";
}

void LevelFailScript::triggerEnter(engine::SceneObject& other) {
  GameplayController* gc = GameplayController::instance.get();
  LevelController* level = LevelController::instance.get();
  if (gc == nullptr) return;
  if (other.compareTag("Player")) {
    if (level != nullptr && level->isRace) {
      gc->LevelComplete();
      // The opponent is switched off after the win so that it can't cross the line as well and
      // turn the result into a loss.
      setActive(level->busAI, false);
      return;
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->BusSound(sound->hit);
    // Making the body kinematic holds the bus where it crashed during the two seconds before the
    // fail screen.
    setKinematic(gc->bus.get(), true);
    afterRealSeconds(*this, 2, [] {
      if (GameplayController* controller = GameplayController::instance.get()) {
        setText(controller->failTxt, "Bus Got Crashed");
        controller->LevelFail();
      }
    });
  } else if (other.compareTag("BusAI")) {
    setText(gc->failTxt, "You Lost the Race!");
    // Both velocities are cleared before the bus is moved, so it does not roll or spin away from
    // busFailPos during the cutscene.
    if (auto* body = bodyOf(gc->bus.get())) {
      body->setLinearVelocity({0, 0, 0});
      body->setAngularVelocity({0, 0, 0});
    }
    if (level == nullptr) return;
    setActive(level->busAI, false);
    if (gc->bus && level->busFailPos) {
      gc->bus->transform().setPosition(level->busFailPos->transform().position());
    }
    setActive(gc->busCanvas, false);
    setActive(level->failCutscene, true);
    const auto* timeline =
        level->failCutscene ? level->failCutscene->getComponent<engine::TimelinePlayer>() : nullptr;
    // The wait is cut to whole seconds, so a timeline of 5.8 s is hidden after 5. Without a
    // timeline the wait is 0.
    const double wait = timeline != nullptr ? std::trunc(timeline->duration) : 0;
    const engine::Handle<LevelController> running = level;
    afterRealSeconds(*this, wait, [running] {
      if (running) setActive(running->failCutscene, false);
      if (GameplayController* controller = GameplayController::instance.get())
        controller->LevelFail();
    });
  }
}

}  // namespace game
