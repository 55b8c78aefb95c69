#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

namespace game {

// A check post on the road. A seat-belt post praises a belted driver below 70 km/h and fines an
// unbelted or speeding one, then disarms for 20 s; a traffic-sign post (`isTraffic`) ends the
// level when driven through. The post's box collider is its trigger; children 0 and 1 are the
// markers shown while it is armed.
class DriverStateCheckController : public engine::Component {
 public:
  bool isTraffic = false;
  engine::ObjectHandle positivePopup;          // run-time: the gameplay controller's
  engine::ObjectHandle negativePopup;          // run-time
  engine::Handle<engine::Text> violationName;  // run-time
  engine::Handle<engine::Text> coinsDeducted;  // run-time
  float delay = 0;                             // seconds a popup stays
  int32_t fineAmount = 0;                      // run-time: the toll amount when the post wakes

  void CheckSeatBelt();
  // Hides the popups after `delay` seconds.
  void DisablePopUp(float seconds);

  void wake() override;
  void start() override;
  void triggerEnter(engine::SceneObject& other) override;

 private:
  engine::Sequence InitCheckPosts();
  engine::Sequence ReEnable(float seconds);
  engine::Sequence disablePopup(float seconds);
  void setArmed(bool on);
  void fine(const char* violation, const char* fineLine, const engine::ObjectHandle& icon);
};

}  // namespace game
