#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
struct RenderSettings;
}  // namespace engine

namespace app {

// A named shadow quality (content/graphics.json): the shadow map's size in texels (0: no
// shadows), how far ahead of the camera it reaches and how soft its edges are (texels of blur;
// 0: one filtered lookup a pixel, the cheapest).
struct ShadowQuality {
  std::string name;
  int mapSize = 0;
  float distance = 0;
  float softness = 0;

  void applyTo(engine::RenderSettings& settings) const;
};

// What content/graphics.json sets for this renderer: the shadow quality, and whether textures
// are mipmapped (trilinear filtering) or not (bilinear: far cheaper on software GL, which draws
// the interface near its pictures' own size and fogs the distance where mipmaps matter).
struct GraphicsChoice {
  ShadowQuality shadows;
  bool mipmaps = true;
  float mapSmallestShape = 1;  // pixels across; narrower shapes stay off the minimap
  // Props (up to detailRadius metres) seen smaller than detailPixels through the fog are not drawn.
  float detailRadius = 0;
  float detailPixels = 1;
  int mapRefreshFrames = 1;  // the most frames the minimap keeps a picture of the scene

  void applyTo(engine::RenderSettings& settings) const;
};

// Reads the file; the shadow quality is `choice`, or else the file's default for the renderer:
// its software default when `rendererName` contains one of its software renderers' names, as is
// the texture filter. Throws engine::ContentError for a bad file or a choice it does not name.
GraphicsChoice loadGraphics(const std::filesystem::path& file,
                            const std::optional<std::string>& choice,
                            std::string_view rendererName);

// The shadow quality of loadGraphics.
ShadowQuality loadShadowQuality(const std::filesystem::path& file,
                                const std::optional<std::string>& choice,
                                std::string_view rendererName);

}  // namespace app
