#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LineRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavPath.h"
#include "engine/ui/Material.h"
#include "game/level/LevelHooks.h"

namespace game {

// The route line on the gameplay controller's `arrow` object: while the object is active and a
// destination is set, the line follows the navigation mesh's path from the bus to it every
// frame (its first three corners), and its arrow texture scrolls.
class ArrowPathManager : public engine::Component, public ArrowPathHooks {
 public:
  engine::ObjectHandle Player;
  engine::Handle<engine::LineRenderer> Path;
  float PathHeightOffset = 1.25f;
  engine::ObjectHandle target;
  std::shared_ptr<engine::Material> arrowMaterial;  // the line's material, taken at start
  float offsetSpeed = 1;
  float offset = 0;

  void SetDestination(engine::SceneObject* pos) override;
  // Restarts the path sequence.
  void SpawnNewObject();

  void onEnable() override;
  void start() override;
  void step() override;

 private:
  engine::Sequence pathSequence();
  void drawPath(const engine::NavPath& path);

  engine::SequenceId sequence_ = 0;
};

}  // namespace game
