#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

class Collider;
class Transform;

// Where a chase camera with these settings stands `distance` metres behind `focus` (behind the
// way `heading` faces, above by the settings' height), before easing and obstacles.
Vec3 chasePosition(Vec3 focus, const Transform& heading, float distance,
                   const ChaseCameraSettings& settings);

// Follows a vehicle from behind and above, easing towards its place every frame (late step, game
// time: it stands still while the game is paused). With auto-focus on and two objects to focus
// on (a bus and its trailer) it frames both: it looks at their midpoint from far enough back that
// both fit the field of view. The Camera on the same object, if any, takes the field of view.
// With a clearance set it never ends inside geometry: the way from the point it looks at back to
// its place is swept with a ball of that radius, and it stops short of the first solid thing
// (the followed objects' own bodies, triggers and what `passThrough` accepts are not in the way).
// It comes in at once and eases back out as the way clears. Each enable starts it at its place.
class ChaseCamera : public Component {
 public:
  explicit ChaseCamera(ChaseCameraSettings settings = {}) : settings_(settings) {}

  void follow(SceneObject* target);
  SceneObject* target() const { return target_.get(); }

  // Re-applies a vehicle's camera settings (VehicleController::settings().camera).
  void applySettings(const ChaseCameraSettings& settings);
  const ChaseCameraSettings& settings() const { return settings_; }

  bool autoFocus() const { return autoFocus_; }
  void setAutoFocus(bool on) { autoFocus_ = on; }
  void autoFocusOn(SceneObject& first, SceneObject& second);

  // The radius kept free of geometry around the camera (0: none), and the colliders that are
  // never in the way besides the followed objects' own.
  void keepClear(float radius, std::function<bool(const Collider&)> passThrough = nullptr);
  float clearance() const { return clearance_; }

  // Jumps to where it is heading, with no easing (after a placement or a cut).
  void snap();
  // Where the camera is heading and what it looks at, this frame.
  Vec3 desiredPosition() const;
  Vec3 focusPoint() const;

  void onEnable() override;
  void start() override;
  void lateStep() override;

 private:
  bool focusingTwo() const;
  void place(float blend);
  // The point nearest `to` on the way out from `look` that keeps the clearance.
  Vec3 clearOf(Vec3 look, Vec3 to);

  ChaseCameraSettings settings_;
  Handle<SceneObject> target_;
  Handle<SceneObject> focusA_;
  Handle<SceneObject> focusB_;
  bool autoFocus_ = false;
  float clearance_ = 0;
  std::function<bool(const Collider&)> passThrough_;
};

}  // namespace engine
