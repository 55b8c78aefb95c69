/*
 * Places items on a minimap and checks the model it produces: positions, turns, sizes and which
 * items appear. Map coordinates are offsets from the followed object divided by the view radius,
 * so the edge lies at 1, and they are turned with the view unless that is switched off. Each call
 * to model() reflects the settings of that moment, so tests change a flag and ask again.
 */
#include "engine/map/Minimap.h"

#include "engine/map/MinimapItem.h"
#include "support/EngineFixture.h"

namespace {

using engine::Minimap;
using engine::MinimapItem;
using engine::Vec2;
using engine::Vec3;

MATCHER_P2(Near2, expected, tolerance, "") {
  return glm::distance(arg, expected) <= tolerance;
}

class MinimapTest : public testing_support::EngineTest {
 protected:
  // The name doubles as the sprite, which is the key that find looks items up by.
  MinimapItem& addItem(const char* name, Vec3 at) {
    engine::SceneObject& o = engine().createObject(name);
    o.transform().setPosition(at);
    auto& item = o.addComponent<MinimapItem>();
    item.sprite = name;
    return item;
  }
  // The result points into the given model, so it is valid only while that model lives; it is null
  // when no item has the sprite.
  const engine::MinimapModel::Item* find(const engine::MinimapModel& m, const char* sprite) {
    for (const auto& i : m.items)
      if (i.sprite == sprite) return &i;
    return nullptr;
  }
};

TEST_F(MinimapTest, ItemsTurnWithTheFollowedViewAndHighlightsStayOnTheEdge) {
  engine::SceneObject& camera = engine().createObject("MinimapCamera");
  camera.transform().setPosition({10, 30, 10});
  camera.transform().setEulerAngles({0, 90, 0});  // facing +x
  auto& map = engine().createObject("Minimap").addComponent<Minimap>();
  map.viewRadius = 100;
  map.follow(&camera);

  addItem("ahead", {60, 0, 10});
  addItem("right", {10, 0, -40});                            // +x facing: right is -z
  addItem("far", {10, 0, 500});                              // out of view
  MinimapItem& station = addItem("station", {-490, 0, 10});  // far behind
  station.highlightSize = 30;
  map.highlight(station);

  const auto m = map.model();
  // The centre takes world x and z; the camera's height of 30 is left out.
  EXPECT_THAT(m.center, Near2(Vec2(10, 10), 1e-4f));
  EXPECT_NEAR(m.heading, 90, 1e-3f);
  ASSERT_NE(find(m, "ahead"), nullptr);
  // The item is 50 ahead of the camera, and 50 / 100 = 0.5 up the map.
  EXPECT_THAT(find(m, "ahead")->map, Near2(Vec2(0, 0.5f), 1e-4f));
  EXPECT_THAT(find(m, "right")->map, Near2(Vec2(0.5f, 0), 1e-4f));
  // At 490 from the centre it would sit at 4.9, past the edge, and without a highlight it is
  // dropped.
  EXPECT_EQ(find(m, "far"), nullptr);
  const auto* pinned = find(m, "station");
  ASSERT_NE(pinned, nullptr);
  EXPECT_TRUE(pinned->pinnedToEdge);
  // 500 behind would be (0, -5); the highlight keeps it, pulled in to length 1 along the same
  // direction.
  EXPECT_THAT(pinned->map, Near2(Vec2(0, -1), 1e-4f));
  EXPECT_FLOAT_EQ(pinned->size, 30);

  // North-up: only the centre follows.
  map.rotateWithView = false;
  // Without rotation world +x is the map's right, so the same 50 moves from the upper half to the
  // right.
  EXPECT_THAT(find(map.model(), "ahead")->map, Near2(Vec2(0.5f, 0), 1e-4f));
}

// The bus carrying the followed camera is marked as followed and faces the map's up; other items
// face their own way on the map.
TEST_F(MinimapTest, TheFollowedBusFacesUpAndOthersTheirOwnWay) {
  MinimapItem& bus = addItem("bus", {0, 0, 0});
  bus.transform().setEulerAngles({0, 30, 0});
  engine::SceneObject& camera = engine().createObject("MinimapCamera", &bus.object());
  addItem("rival", {5, 0, 5}).transform().setEulerAngles({0, 120, 0});
  auto& map = engine().createObject("Minimap").addComponent<Minimap>();
  map.follow(&camera);

  const auto m = map.model();
  // The camera is what is followed; the bus counts as followed because the camera is its child.
  EXPECT_TRUE(find(m, "bus")->followed);
  EXPECT_NEAR(find(m, "bus")->turn, 0, 1e-3f);
  EXPECT_FALSE(find(m, "rival")->followed);
  // Turns are relative to the view's heading, which the camera inherits from the bus: 120 - 30 =
  // 90, and 30 - 30 = 0 for the bus itself.
  EXPECT_NEAR(find(m, "rival")->turn, 90, 1e-3f);
  map.rotateWithView = false;
  EXPECT_NEAR(find(map.model(), "bus")->turn, 30, 1e-3f);
}

TEST_F(MinimapTest, OnlyItemsOfActiveObjectsThatAreEnabledAreShown) {
  auto& map = engine().createObject("Minimap").addComponent<Minimap>();
  MinimapItem& a = addItem("a", {1, 0, 1});
  MinimapItem& b = addItem("b", {2, 0, 2});
  addItem("c", {3, 0, 3});
  // Item a is hidden through its object and b through its component alone, so each condition is
  // tested by itself.
  a.object().setActive(false);
  b.setEnabled(false);
  const auto m = map.model();
  ASSERT_EQ(m.items.size(), 1u);
  EXPECT_EQ(m.items[0].sprite, "c");
  EXPECT_FALSE(m.items[0].highlighted);
  EXPECT_FLOAT_EQ(m.items[0].size, 16);
}

}  // namespace
