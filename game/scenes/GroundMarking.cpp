#include "game/scenes/GroundMarking.h"

#include <glm/geometric.hpp>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

namespace {
// How far above and below its place the surface is looked for.
constexpr float kReach = 2.0f;
}  // namespace

void GroundMarking::onEnable() {
  engine::PhysicsWorld* world = engine().findService<engine::PhysicsWorld>();
  const engine::SceneObject* parent = object().parent();
  if (world == nullptr || parent == nullptr) return;
  const engine::Transform& base = parent->transform();
  engine::RaycastOptions options;
  // Only the paved surfaces: not the kerbs and furniture standing on them, nothing that moves.
  options.skip = [](const engine::Collider& c) {
    return c.attachedBody() != nullptr || c.object().getComponent<engine::NavSurface>() == nullptr;
  };
  auto surface = [&](engine::Vec3 local) -> std::optional<engine::Vec3> {
    const engine::Vec3 at = base.transformPoint(local);
    const auto hit = world->raycast(at + engine::kUp * kReach, -engine::kUp, 2 * kReach, options);
    if (!hit) return std::nullopt;
    return hit->point;
  };
  const auto front = surface({0, 0, length / 2});
  const auto back = surface({0, 0, -length / 2});
  if (!front || !back) return;
  const engine::Vec3 along = glm::normalize(*front - *back);
  // Across it follows the road too where the road reaches both sides, else it lies level.
  const auto right = surface({width / 2, 0, 0});
  const auto left = surface({-width / 2, 0, 0});
  const engine::Vec3 across = right && left ? *right - *left : base.transformDirection({1, 0, 0});
  const engine::Vec3 up = glm::normalize(glm::cross(along, across));
  const engine::Vec3 middle = (*front + *back) * 0.5f;
  transform().setPosition(middle + up * lift);
  transform().lookAt(middle + up * lift + along, up);
}

}  // namespace game
