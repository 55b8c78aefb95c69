/*
 * Loads the garage's items and prices and checks them against data the caller already holds.
 * loadGarageItems reads the camera and paint sections, then takes the buses in file order and
 * calls readItems once for each kind of item. Buses and horns are matched by position, which is
 * why their counts must agree exactly.
 */
#include "game/scenes/content/GarageItemsContent.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"

namespace game {

using engine::ContentNode;

namespace {

constexpr int kMaxPrice = 10000000;

// The name key decides how a name is read: "texture" as a sprite recorded in out.sprites, another
// non-empty key as a plain name, and an empty key not at all, leaving the name empty.
std::vector<GarageItemContent> readItems(const ContentNode& bus, const char* kind,
                                         const char* nameKey, GarageItemsContent& out) {
  std::vector<GarageItemContent> items;
  for (const ContentNode& n : bus.items(kind)) {
    GarageItemContent item;
    if (std::string_view(nameKey) == "texture")
      item.name = readSprite(n, nameKey, true, out.sprites);
    else if (*nameKey != '\0')
      item.name = readName(n, nameKey);
    item.price = n.integer("price", 0, kMaxPrice);
    // The list is empty only while the first entry is being read, so a first price of 500 fails,
    // while later items may cost 0 or more.
    if (items.empty() && item.price != 0) n.field("price").fail("the first item is free: 0");
    n.finish();
    items.push_back(std::move(item));
  }
  if (items.empty()) bus.field(kind).fail("needs at least one item");
  return items;
}

}  // namespace

GarageItemsContent loadGarageItems(const std::filesystem::path& file, size_t busCount,
                                   size_t decals, const std::vector<std::string>& horns) {
  const ContentNode root = ContentNode::load(file);
  GarageItemsContent g;
  const ContentNode cam = root.child("camera");
  g.cameraEnter = cam.number("customize", -100, 100);
  g.paintCamera = cam.number("paint", -100, 100);
  cam.finish();
  const ContentNode paint = root.child("paint");
  g.paintPrice = paint.integer("price", 0, kMaxPrice);
  g.palette = readSprite(paint, "palette", true, g.sprites);
  paint.finish();
  const auto buses = root.items("buses");
  if (buses.size() != busCount)
    root.field("buses").fail(std::to_string(buses.size()) + " buses, but buses.json has " +
                             std::to_string(busCount));
  for (const ContentNode& b : buses) {
    BusItemsContent items;
    items.textures = readItems(b, "textures", "texture", g);
    items.horns = readItems(b, "horns", "horn", g);
    items.decals = readItems(b, "decals", "", g);
    if (items.decals.size() != decals)
      b.field("decals").fail("a bus carries " + std::to_string(decals) + " decals, not " +
                             std::to_string(items.decals.size()));
    if (items.horns.size() != horns.size())
      b.field("horns").fail(std::to_string(items.horns.size()) +
                            " horns, but the horn list of audio.json has " +
                            std::to_string(horns.size()));
    // The list is fetched again for its nodes, so an error can point at the exact entry. The
    // counts are equal by now, so k fits all three lists. Given horns low, high, a bus listing
    // high, low fails at horn 0.
    const auto hornItems = b.items("horns");
    for (size_t k = 0; k < items.horns.size(); ++k)
      if (items.horns[k].name != horns[k])
        hornItems[k].field("horn").fail("horn " + std::to_string(k) + " plays '" + horns[k] +
                                        "', not '" + items.horns[k].name + "'");
    b.finish();
    g.buses.push_back(std::move(items));
  }
  root.finish();
  return g;
}

}  // namespace game
