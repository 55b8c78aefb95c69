#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/scenes/content/SpriteNames.h"

namespace game {

// How the player is shown the way (guidance.json): the route line over the road and the
// on-screen marker of each destination.
struct GuidanceContent {
  // Route line.
  float lineWidth = 2;
  float cornerRadius = 4;
  float textureLength = 2;  // metres per arrow
  std::string texture;      // the route material's arrow picture (a built-in texture)
  // Which of the material's two scrolling offsets it is drawn with: "_BaseMap" (the gameplay
  // controller's crawl) or "_MainTex" (the line's own scroll).
  std::string shownOffset;
  float offsetSpeed = 1;
  // Destination marker.
  std::string markerSprite;
  engine::Vec2 markerSize{56, 56};
  int labelFontSize = 22;
  engine::Color labelColor{1, 1, 1, 1};
  engine::Vec2 labelOffset{0, -44};
  engine::Vec3 markerOffset{0, 3, 0};  // world offset of the marked point from the destination
  int32_t destinationPointRadius = 4;
  std::vector<SpriteMention> sprites;
};

// Throws engine::ContentError (file, place, problem).
GuidanceContent loadGuidance(const std::filesystem::path& file);

}  // namespace game
