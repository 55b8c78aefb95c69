/*
 * Turns the graphics file into one set of choices for the current renderer and copies them into
 * the render settings. loadGraphics reads and checks the whole file first, including the values
 * this renderer will not use, and only then picks a shadow quality and a texture filter. The
 * applyTo methods run afterwards on the result, the outer one passing its shadow part on to the
 * inner.
 */
#include "app/ShadowQuality.h"

#include <map>

#include "engine/content/ContentNode.h"
#include "engine/render/SceneRenderer.h"

namespace app {

void ShadowQuality::applyTo(engine::RenderSettings& settings) const {
  settings.shadowMapSize = mapSize;
  settings.shadowDistance = distance;
  settings.shadowSoftness = softness;
}

void GraphicsChoice::applyTo(engine::RenderSettings& settings) const {
  shadows.applyTo(settings);
  settings.mipmaps = mipmaps;
  settings.mapSmallestShape = mapSmallestShape;
  settings.detailRadius = detailRadius;
  settings.detailPixels = detailPixels;
  settings.mapRefreshFrames = mapRefreshFrames;
}

namespace {

// The texture filter named at `key` (absent: `fallback`), as whether textures are mipmapped.
bool mipmapsOf(const engine::ContentNode& root, const char* key, const std::string& fallback) {
  const std::string name = root.text(key, fallback);
  if (name != "trilinear" && name != "bilinear")
    root.field(key).fail("should be \"trilinear\" or \"bilinear\", not '" + name + "'");
  return name == "trilinear";
}

}  // namespace

GraphicsChoice loadGraphics(const std::filesystem::path& file,
                            const std::optional<std::string>& choice,
                            std::string_view rendererName) {
  const engine::ContentNode root = engine::ContentNode::load(file);
  const std::string usual = root.text("shadowQuality");
  const std::string software = root.text("softwareShadowQuality");
  bool onSoftware = false;
  // One listed name found anywhere inside the renderer's name is enough, and the comparison is
  // case-sensitive.
  for (const engine::ContentNode& name : root.items("softwareRenderers"))
    onSoftware = onSoftware || rendererName.find(name.asText()) != std::string_view::npos;
  const engine::ContentNode qualities = root.child("shadowQualities");
  // Both filters are read whichever renderer runs, so a bad value for the other kind also stops
  // the load.
  const bool usualMipmaps = mipmapsOf(root, "textureFilter", "trilinear");
  const bool softwareMipmaps = mipmapsOf(root, "softwareTextureFilter", "trilinear");
  const float mapSmallestShape = root.number("minimapSmallestShape", 0, 64, 1);
  const float detailRadius = root.number("detailRadius", 0, 1000, 0);
  const float detailPixels = root.number("detailPixels", 0, 64, 1);
  const int mapRefreshFrames = root.integer("minimapRefreshFrames", 1, 60, 1);
  root.finish();
  std::map<std::string, ShadowQuality, std::less<>> byName;
  for (const std::string& name : qualities.keys()) {
    const engine::ContentNode q = qualities.child(name);
    ShadowQuality one{name, q.integer("mapSize", 0, 8192), q.number("distance", 0, 1000),
                      q.number("softness", 0, 4, 0)};
    q.finish();
    // A map size of 0 means no shadows and may go with distance 0; a size of 1024 with distance 0
    // is refused.
    if (one.mapSize > 0 && one.distance <= 0)
      q.field("distance").fail("should be above 0 when there is a shadow map");
    byName.emplace(name, one);
  }
  // Both defaults must name an existing quality even when `choice` overrides them, so a wrong name
  // fails on every renderer.
  for (const char* key : {"shadowQuality", "softwareShadowQuality"}) {
    const engine::ContentNode named = root.field(key);
    if (!byName.contains(named.asText()))
      named.fail("names no shadow quality: '" + named.asText() + "'");
  }
  // An explicit choice wins over both defaults, on software renderers too.
  const std::string wanted = choice.value_or(onSoftware ? software : usual);
  const auto it = byName.find(wanted);
  // The defaults were checked above, so only an explicit choice can fail here; the throw keeps
  // `it` from being dereferenced at the end.
  if (it == byName.end()) qualities.fail("names no shadow quality: '" + wanted + "'");
  // The values follow the field order of GraphicsChoice. The filter depends on the renderer alone,
  // even when `choice` set the shadow quality.
  return {it->second,       onSoftware ? softwareMipmaps : usualMipmaps,
          mapSmallestShape, detailRadius,
          detailPixels,     mapRefreshFrames};
}

ShadowQuality loadShadowQuality(const std::filesystem::path& file,
                                const std::optional<std::string>& choice,
                                std::string_view rendererName) {
  return loadGraphics(file, choice, rendererName).shadows;
}

}  // namespace app
