#include "app/ShadowQuality.h"

#include "engine/content/ContentNode.h"
#include "engine/render/SceneRenderer.h"

namespace app {

void ShadowQuality::applyTo(engine::RenderSettings& settings) const {
  settings.shadowMapSize = mapSize;
  settings.shadowDistance = distance;
}

ShadowQuality loadShadowQuality(const std::filesystem::path& file,
                                const std::optional<std::string>& choice) {
  const engine::ContentNode root = engine::ContentNode::load(file);
  const std::string fallback = root.text("shadowQuality");
  const engine::ContentNode qualities = root.child("shadowQualities");
  root.finish();
  ShadowQuality picked;
  const std::string wanted = choice.value_or(fallback);
  for (const std::string& name : qualities.keys()) {
    const engine::ContentNode q = qualities.child(name);
    ShadowQuality one{name, q.integer("mapSize", 0, 8192), q.number("distance", 0, 1000)};
    q.finish();
    if (one.mapSize > 0 && one.distance <= 0)
      q.field("distance").fail("should be above 0 when there is a shadow map");
    if (name == wanted) picked = one;
  }
  if (picked.name.empty()) {
    const engine::ContentNode where = choice ? qualities : root.field("shadowQuality");
    where.fail("names no shadow quality: '" + wanted + "'");
  }
  return picked;
}

}  // namespace app
