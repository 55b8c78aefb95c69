#pragma once

#include "engine/core/Component.h"

namespace game {

// A trigger volume that has the driver say a random remark when the player bus drives through,
// at most once per voice-over delay of the running level.
class RandomVoiceover : public engine::Component {
 public:
  void triggerEnter(engine::SceneObject& other) override;
};

}  // namespace game
