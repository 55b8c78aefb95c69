#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

// Fades, locks or lets the pointer pass through an element and everything under it. Groups
// combine down the hierarchy (alphas multiply, any locked group locks) until a group that
// ignores its parents.
class OpacityGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float alpha() const { return alpha_; }
  // Clamped to [0, 1].
  void setAlpha(float a);

  // What the enabled groups on `object` and above it make of it.
  static float effectiveAlpha(const SceneObject& object);
  static bool allowsInteraction(const SceneObject& object);
  static bool allowsRaycasts(const SceneObject& object);

 private:
  float alpha_ = 1;
};

}  // namespace engine
