/*
 * Keeps a guide line drawn from the bus to a destination. Setting a destination only records the
 * two ends; the sequence started on enabling asks the navigation mesh for a path each frame and
 * rewrites the line's points, while the per-frame step scrolls the texture on its own. The
 * sequence ends once the target is gone, so a destination set later needs SpawnNewObject or
 * another enable before it is drawn.
 */
#include "game/level/ArrowPathManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Resources.h"
#include "game/level/GameplayController.h"

namespace game {

void ArrowPathManager::SetDestination(engine::SceneObject* pos) {
  if (GameplayController* gc = GameplayController::instance.get()) Player = gc->bus;
  target = pos;
}

void ArrowPathManager::SpawnNewObject() {
  // Stopping the earlier sequence first keeps two of them from writing the same line.
  if (sequence_ != 0) stopSequence(sequence_);
  sequence_ = startSequence(pathSequence());
}

void ArrowPathManager::onEnable() {
  SpawnNewObject();
}

void ArrowPathManager::start() {
  if (Path && !Path->material.empty())
    arrowMaterial = engine().service<engine::Resources>().material(Path->material);
}

void ArrowPathManager::step() {
  // Taken from the clock's total, not summed per frame, so the scroll doesn't depend on frame
  // rate.
  offset = static_cast<float>(engine().clock().gameTime()) * offsetSpeed;
  if (arrowMaterial) arrowMaterial->setTextureOffset(engine::Material::kMainTexture, {offset, 0});
}

engine::Sequence ArrowPathManager::pathSequence() {
  engine::NavPath path;
  while (target) {
    if (Player) {
      engine().service<engine::NavMesh>().calculatePath(Player->transform().position(),
                                                        target->transform().position(), path);
      // A path cut short by the mesh still leads towards the destination.
      if (path.status != engine::NavPathStatus::None && !path.corners.empty()) drawPath(path);
    }
    co_await engine::nextFrame();
  }
}

void ArrowPathManager::drawPath(const engine::NavPath& path) {
  engine::LineRenderer* line = Path.get();
  if (line == nullptr) return;
  const int corners = static_cast<int>(path.corners.size());
  line->setPositionCount(corners >= 3 ? 3 : 2);
  // With a single corner the second point keeps where it was.
  for (int i = 0; i < std::min(corners, line->positionCount()); ++i)
    line->setPosition(i,
                      path.corners[static_cast<size_t>(i)] + engine::Vec3{0, PathHeightOffset, 0});
}

}  // namespace game
