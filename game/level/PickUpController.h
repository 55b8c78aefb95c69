#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

// A fuel can or a coin bundle on the road: the player bus driving through its trigger volume
// refuels or is paid at once; the pickup hides and comes back 10 seconds of game time later. Its
// visible body is the first child of its object.
class PickUpController : public engine::Component {
 public:
  static constexpr int32_t kFuel = 0;
  static constexpr int32_t kCoins = 1;
  static constexpr double kBackAfterSeconds = 10;

  int32_t pickupType = kFuel;  // any other value gives nothing but still hides the pickup
  int32_t fuelAmount = 0;
  engine::ObjectHandle fuelParticle;
  int32_t coinAmount = 0;
  engine::Handle<engine::Text> coinText;  // shows the balance after a coin pickup
  engine::ObjectHandle coinParticle;

  void triggerEnter(engine::SceneObject& other) override;

 private:
  void show(bool on);
};

}  // namespace game
