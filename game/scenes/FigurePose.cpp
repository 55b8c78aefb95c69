/*
 * Each late step sizes the figure's Visual from its animation state and puts the offset at half
 * that height: 1.8 at a share of 0.7 gives 1.26 and 0.63.
 */
#include "game/scenes/FigurePose.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Visual.h"

namespace game {

void FigurePose::lateStep() {
  auto* body = object().getComponent<engine::Visual>();
  const auto* anim = object().getComponent<engine::AnimationController>();
  if (body == nullptr || anim == nullptr) return;
  const bool seated = anim->state() == "Sit" || anim->state() == "Seated";
  const float height = seated ? standingHeight * seatedShare : standingHeight;
  body->size.y = height;
  body->offset.y = height / 2;
}

}  // namespace game
