/*
 * Derives the view and projection matrices on each call from the object's transform, the camera's
 * settings and the Screen, so a moved camera needs no update step. World points pass through both
 * matrices to become pixels. The active camera is searched for anew each time.
 */
#include "engine/core/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace engine {
Vec3 Camera::forward() const {
  return transform().forward();
}

Mat4 Camera::viewMatrix() const {
  // Our world looks down +Z; the projection below follows the same left-handed convention.
  const Vec3 eye = transform().position();
  return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

Mat4 Camera::projectionMatrix() const {
  const Screen& screen = engine().service<Screen>();
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), screen.aspect(), nearPlane, farPlane);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Screen& screen = engine().service<Screen>();
  const Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(world, 1);
  const float depthAlong = glm::dot(world - transform().position(), transform().forward());
  // Here w is the distance along forward, so a point level with the eye would divide by almost
  // zero.
  if (std::abs(clip.w) < 1e-6f) return {0, 0, depthAlong};
  const Vec3 ndc = Vec3(clip) / clip.w;
  // Maps -1..1 onto the screen: 1280 pixels wide, -1, 0 and 1 give 0, 640 and 1280.
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(screen.width()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(screen.height()), depthAlong};
}

Camera* Camera::active(const Camera* besides) {
  Camera* best = nullptr;
  for (Camera* c : Engine::current().findObjectsOfType<Camera>())
    if (c != besides && c->activeAndEnabled() && (best == nullptr || c->depth > best->depth))
      best = c;
  return best;
}

}  // namespace engine
