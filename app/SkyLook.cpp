/*
 * Reads the sky file straight into the render settings, value by value, so an error part way
 * leaves the earlier values already changed.
 */
#include "app/SkyLook.h"

#include <glm/geometric.hpp>

#include <vector>

#include "engine/content/ContentNode.h"
#include "engine/render/SceneRenderer.h"

namespace app {

void loadSkyLook(const std::filesystem::path& file, engine::RenderSettings& settings) {
  const engine::ContentNode root = engine::ContentNode::load(file);
  settings.sky = root.color("horizon");
  settings.zenith = root.color("zenith");
  settings.skyAmbient = root.color("skyAmbient");
  settings.groundAmbient = root.color("groundAmbient");
  settings.sunColor = root.color("sunColor");
  const engine::ContentNode sun = root.field("sunDirection");
  const std::vector<engine::ContentNode> parts = root.items("sunDirection");
  // The count is checked before the three parts are indexed below.
  if (parts.size() != 3) sun.fail("should be a direction [x, y, z]");
  const engine::Vec3 direction{parts[0].asNumber(-1, 1), parts[1].asNumber(-1, 1),
                               parts[2].asNumber(-1, 1)};
  // The sun shines down from above the horizon, or the sky would show it under the ground.
  if (direction.y >= -0.05f * glm::length(direction))
    sun.fail("should point down from above the horizon (y below 0)");
  // The accepted direction slopes down by more than about 3 degrees: (1, -0.04, 0) is refused
  // because -0.04 is above -0.05 times its length, and so is a zero vector. It is stored as given,
  // not normalized.
  settings.sunDirection = direction;
  settings.sunSize = root.number("sunSize", 0.1f, 10);
  settings.rainColor = root.color("rainColor");
  settings.fogDensity = root.number("fogDensity", 0, 0.2f);
  root.finish();
}

}  // namespace app
