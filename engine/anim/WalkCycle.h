#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Swings a figure's legs and arms (child objects pivoted at hip and shoulder) about their x axes
// by the ground its object covers: one full cycle per `stride` metres, legs against each other
// and each arm against its leg. Standing still, the limbs settle back; while the object's
// AnimationController is in one of `sittingStates` the legs are raised forward.
class WalkCycle : public Component {
 public:
  ObjectHandle legLeft, legRight, armLeft, armRight;
  float stride = 1.4f;  // metres
  float legSwing = 28;  // degrees either way
  float armSwing = 22;
  std::vector<std::string> sittingStates{"Sit", "Seated"};

  // The swing now, -1..1 of the full angles (positive: the left leg forward).
  float swing() const;
  bool sitting() const { return sitting_; }

  void start() override;
  void lateStep() override;

 private:
  void pose(float legLeft, float legRight, float armLeft, float armRight);

  Vec3 last_{0, 0, 0};
  float phase_ = 0;      // radians
  float amplitude_ = 0;  // 0..1: how far into its stride the figure is
  bool sitting_ = false;
};

}  // namespace engine
