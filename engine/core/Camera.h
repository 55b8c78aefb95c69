#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A view into the world from its object's transform: perspective projection with a vertical
// field of view onto the Screen. The active camera is the one the renderer draws from.
class Camera : public Component {
 public:
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  // Higher draws later (on top); the active camera is the enabled one with the highest depth.
  int depth = 0;

  Vec3 forward() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  // Screen pixels (x right, y up from the bottom-left corner) and z = distance along forward;
  // z is negative for points behind the camera.
  Vec3 worldToScreenPoint(Vec3 world) const;
  bool isBehind(Vec3 world) const { return worldToScreenPoint(world).z < 0; }

  // The enabled camera with the highest depth in the running engine (leaving out `besides`), or
  // null. Of two alike, the first in the scene's order wins.
  static Camera* active(const Camera* besides = nullptr);

 private:
  float fieldOfView_ = 60.0f;
};

}  // namespace engine
