#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

// A trigger volume at a race's finish line (with `busAI` set: shows the race position and decides
// the race) or on a course (a crash volume that fails the level).
class LevelFailScript : public engine::Component {
 public:
  engine::ObjectHandle busAI;
  float busAIDistance = 0;   // run-time
  float playerDistance = 0;  // run-time

  void step() override;
  void triggerEnter(engine::SceneObject& other) override;
};

}  // namespace game
