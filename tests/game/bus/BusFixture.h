#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/RectTransform.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/level/ServicedGameplay.h"

namespace bus_test {

// The shipped gameplay scene with the service object, played up to the moment the bus is the
// player's. Its ads start only when a test calls initAds(). By default the first parking-arena
// level: the arena is built inside the gameplay scene, flat and clear between its rows of bays
// (|z| < 30), so tests place their own road furniture there around `arena`.
class BusTest : public gameplay_test::ServicedGameplay {
 protected:
  static constexpr int kArenaMode = 1;

  // Loads the level, runs the loading wait and confirms the first objective.
  void play(int mode = kArenaMode, int levelIndex = 0) {
    choose(mode, levelIndex);
    build();
    startLevel();
    gc().OkButtonPressed();
    frames(2);
    arena = level().spawnpoint->transform().position();
    arena.x = kArenaMiddleX;
    arena.z = 0;
  }

  // The bus standing on the ground at `at` (its height is the ground's), facing as it spawned.
  void placeBus(engine::Vec3 at) {
    bus->transform().setPosition(at);
    frames(3);
  }

  // The chassis box: how far the bumpers are from the bus's origin along its heading.
  const engine::BoxCollider& chassis() { return *bus->getComponent<engine::BoxCollider>(); }
  float frontBumper() { return chassis().center().z + chassis().size().z / 2; }
  float chassisMiddleY() { return chassis().center().y; }

  static bool anyEmitting(const std::vector<engine::Handle<engine::ParticleEffect>>& effects) {
    return std::any_of(effects.begin(), effects.end(),
                       [](const auto& e) { return e && e->emitting(); });
  }

  // How many voices of clip `name` sound now (the scene's music and ambience sound too).
  int timesHeard(const std::string& name) {
    const auto sounds = heard();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }
  int timesHeard(const engine::AudioClip* c) { return c ? timesHeard(c->name()) : 0; }

  engine::SceneObject& fire() { return *seats().flameParticle; }
  engine::SceneObject& dialogue() { return *busManager->lowHealthPopUp; }
  engine::Button& beltButton() { return *busManager->seatBeltButton; }
  engine::RectTransform& beltHalf(size_t i) {
    return *busManager->seatBelt->child(i).getComponent<engine::RectTransform>();
  }
  int fullHealth() { return busManager->engineMaxHealth; }

  // The middle of the arena's clear band, on its ground; set by play().
  engine::Vec3 arena{};

 private:
  static constexpr float kArenaMiddleX = 2010;
};

}  // namespace bus_test
