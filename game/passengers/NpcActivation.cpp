/*
 * Spreads the distance checks over frames, so that a large group of pedestrians does not cost one
 * long frame.
 */
#include "game/passengers/NpcActivation.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "game/shared/LevelRun.h"

namespace game {

void NpcActivation::onEnable() {
  if (LevelRun* run = levelRun()) Player = run->bus;
}

void NpcActivation::step() {
  const auto now = static_cast<float>(engine().clock().gameTime());
  if (now - t < updateInterval) return;
  t = now;
  startSequence(pass());
}

engine::Sequence NpcActivation::pass() {
  for (size_t i = 0; Npcs && i < Npcs->childCount(); ++i) {
    if (Player) {
      engine::SceneObject& npc = Npcs->child(i);
      const engine::Vec3 d = npc.transform().position() - Player->transform().position();
      // Both sides are squared, which saves a square root: a Range of 2500 reaches 50 units.
      npc.setActive(glm::dot(d, d) <= Range);
    }
    co_await engine::nextFrame();
  }
}

}  // namespace game
