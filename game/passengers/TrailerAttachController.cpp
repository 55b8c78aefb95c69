/*
 * Plays a timed coupling scene when an object tagged "Player" enters the zone. The trigger takes
 * input, camera and HUD from the player, makes the bus kinematic and starts two tweens plus one
 * delayed call, which ends the scene through endCutscene. playing_ is set in between, so further
 * entries are ignored.
 */
#include "game/passengers/TrailerAttachController.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/bus/BusManager.h"
#include "game/bus/PlayerVehicleController.h"
#include "game/passengers/ZonePlatform.h"
#include "game/shared/BusParts.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"

namespace game {

void TrailerAttachController::onEnable() {
  if (BusManager* manager = BusManager::instance.get())
    if (manager->parkFiller) manager->parkFiller->setFillAmount(0);
  if (dropPlatform) pulseZonePlatform(*dropPlatform);
  setActive(arrow, true);
}

void TrailerAttachController::triggerEnter(engine::SceneObject& other) {
  LevelRun* run = levelRun();
  if (other.tag() != "Player" || run == nullptr || !run->bus || playing_) return;
  // A bus already towing has nothing to couple here.
  const auto* towing = run->bus->getComponent<PlayerVehicleController>();
  if (towing != nullptr && towing->trailer) return;
  playing_ = true;
  setActive(run->busCamera, false);
  setActive(run->busCanvas, false);
  setActive(cutsceneCam, true);
  engine::Transform& bus = run->bus->transform();
  run->releaseDrivingInputs();
  // Physics must let go of the body before the tweens write its transform; endCutscene gives it
  // back.
  setKinematic(run->bus.get(), true);
  // The bus backs along the zone onto the coupling; it is also lined up with the zone, since a
  // bus a little to one side would never meet the trailer's coupling point.
  engine::Vec3 spot = transform().position();
  // The bus origin goes where its own attach point, turned to the zone's rotation, lands on the
  // trailer's. With no rotation, a trailer point at z 20 and an attach point at z -5, the origin
  // goes to z 25. Height stays the bus's own.
  if (towing != nullptr && towing->attachPoint && trailerPoint)
    spot = trailerPoint->transform().position() -
           transform().rotation() * towing->attachPoint->transform().localPosition();
  engine::tweenMove(bus, {spot.x, bus.position().y, spot.z}, cutsceneSeconds);
  engine::tweenRotate(bus, transform().eulerAngles(), cutsceneSeconds);
  // The call comes 2.5 seconds later by default, so it holds a handle and checks it in case the
  // zone is gone.
  engine::ObjectHandle self = object();
  engine()
      .service<engine::Tweens>()
      .delayedCall(cutsceneSeconds + holdSeconds,
                   [self] {
                     if (self)
                       if (auto* zone = self->getComponent<TrailerAttachController>())
                         zone->endCutscene();
                   })
      .setTarget(object());
}

void TrailerAttachController::endCutscene() {
  playing_ = false;
  setActive(cutsceneCam, false);
  LevelRun* run = levelRun();
  if (run == nullptr) return;
  setKinematic(run->bus.get(), false);
  run->ShowAll();
}

}  // namespace game
