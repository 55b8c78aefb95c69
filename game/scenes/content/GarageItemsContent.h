#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/scenes/content/SpriteNames.h"

namespace game {

// An item of the garage's customization: its picture (a body texture), its clip (a horn) or
// nothing (a decal, drawn by the bus builder), and its price.
struct GarageItemContent {
  std::string name;
  int price = 0;
};

// The items of one bus, by kind; item 0 of each kind is free.
struct BusItemsContent {
  std::vector<GarageItemContent> textures;
  std::vector<GarageItemContent> horns;
  std::vector<GarageItemContent> decals;
};

// content/garage-items.json: per bus (in bus order) its textures, horns and decals; where the
// camera stands (x, from the bus under view) customizing and painting; the paint shop.
struct GarageItemsContent {
  float cameraEnter = 0;  // customizing
  std::vector<BusItemsContent> buses;
  int paintPrice = 0;
  std::string palette;  // a sprite
  float paintCamera = 0;
  std::vector<SpriteMention> sprites;
};

// Throws engine::ContentError naming file, place and problem. Every bus has exactly `decals`
// decals, and its horns are `horns` in that order (the horn button plays the horn list's entry
// of the stored index).
GarageItemsContent loadGarageItems(const std::filesystem::path& file, size_t busCount,
                                   size_t decals, const std::vector<std::string>& horns);

}  // namespace game
