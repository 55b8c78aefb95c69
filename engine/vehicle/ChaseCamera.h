#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

// Follows a vehicle from behind and above, easing towards its place every frame (late step, game
// time: it stands still while the game is paused). With auto-focus on and two objects to focus
// on (a bus and its trailer) it frames both: it looks at their midpoint from far enough back that
// both fit the field of view. The Camera on the same object, if any, takes the field of view.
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

  // Jumps to where it is heading, with no easing (after a placement or a cut).
  void snap();
  // Where the camera is heading and what it looks at, this frame.
  Vec3 desiredPosition() const;
  Vec3 focusPoint() const;

  void start() override;
  void lateStep() override;

 private:
  bool focusingTwo() const;
  void place(float blend);

  ChaseCameraSettings settings_;
  Handle<SceneObject> target_;
  Handle<SceneObject> focusA_;
  Handle<SceneObject> focusB_;
  bool autoFocus_ = false;
};

}  // namespace engine
