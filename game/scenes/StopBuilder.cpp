/*
 * Assembles the roadside objects of a level on their anchors. A stop and a finish line both begin
 * as an object placed on the anchor, then get a box trigger, a painted frame and a minimap marker
 * from the shared helpers. A stop adds spawn anchors, a sign, a destination indicator and its
 * Parking component, while a finish line adds the script that watches the opponent. In buildStop
 * the order of creation fixes the child indices, so a new child belongs after the sign.
 */
#include "game/scenes/StopBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/map/MinimapItem.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "game/level/LevelFailScript.h"
#include "game/passengers/Parking.h"
#include "game/scenes/GroundMarking.h"
#include "game/scenes/IndicatorBuilder.h"
#include "game/scenes/ModelFit.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;
using engine::Visual;

namespace {

// Uses the world setters rather than the local ones used further down, so an anchor means the same
// place whatever the parent's transform.
SceneObject& placed(engine::Engine& e, SceneObject& parent, const std::string& name,
                    const AnchorContent& anchor) {
  auto& o = e.createObject(name, &parent);
  o.transform().setPosition(anchor.position);
  o.transform().setEulerAngles({0, anchor.yaw, 0});
  return o;
}

// Lifts the box by half its height so that it stands on the anchor instead of being sunk halfway:
// a height of 4 gives a centre at 2 and a span from 0 to 4.
void trigger(SceneObject& o, Vec3 size) {
  auto& box = o.addComponent<engine::BoxCollider>(size);
  box.setCenter({0, size.y / 2, 0});
  box.setTrigger(true);
}

// The bay painted on the road as a frame of lines: a solid slab of colour, partly hidden behind
// the bus driving up to it, read as a blade sticking out of the bus.
void marker(engine::Engine& e, SceneObject& o, const GameplayContent& g) {
  auto& m = e.createObject("Marker", &o);
  m.transform().setLocalPosition({0, g.markerLift, 0});
  const Vec3 s = g.markerSize;
  auto& lie = m.addComponent<GroundMarking>();
  lie.length = s.z;
  lie.width = s.x;
  lie.lift = g.markerLift;
  const float w = g.markerLineWidth;
  // The strips stay inside markerSize, and the front and back ones are shortened by two line
  // widths so they meet the sides without overlapping. For a marker 4 wide and 12 long with lines
  // of 0.2, the sides lie at x -1.9 and 1.9, the others at z 5.9 and -5.9 with a width of 3.6.
  const struct {
    const char* name;
    Vec3 at, size;
  } lines[] = {
      {"Left", {-(s.x - w) / 2, 0, 0}, {w, 0, s.z}},
      {"Right", {(s.x - w) / 2, 0, 0}, {w, 0, s.z}},
      {"Front", {0, 0, (s.z - w) / 2}, {s.x - 2 * w, 0, w}},
      {"Back", {0, 0, -(s.z - w) / 2}, {s.x - 2 * w, 0, w}},
  };
  for (const auto& l : lines) {
    auto& line = e.createObject(l.name, &m);
    line.transform().setLocalPosition(l.at);
    line.addComponent<Visual>(Visual::Shape::Plane, l.size, g.markerColor).castsShadow = false;
  }
}

engine::MinimapItem& mapMarker(engine::Engine& e, SceneObject& o, const GameplayContent& g) {
  auto& item = o.addComponent<engine::MinimapItem>();
  item.sprite = g.parkingIcon;
  item.highlightSize = g.stopHighlightSize;
  // Looks the icon up first, so that stops sharing it do not each add it again.
  if (!e.service<engine::Resources>().sprite(g.parkingIcon))
    e.service<engine::Resources>().addSprite(g.parkingIcon);
  return item;
}

}  // namespace

SceneObject& buildStop(engine::Engine& e, const GameContent& content, SceneObject& parent,
                       const std::string& name, const AnchorContent& anchor, const StopKind& kind) {
  const GameplayContent& g = content.gameplay;
  auto& o = placed(e, parent, name, anchor);
  trigger(o, g.stopTrigger);
  marker(e, o, g);
  auto& spawns = e.createObject("SpawnAnchors", &o);
  std::vector<engine::ObjectHandle> anchors;
  for (size_t i = 0; i < g.spawnAnchors.size(); ++i) {
    auto& a = e.createObject("Anchor" + std::to_string(i), &spawns);
    a.transform().setLocalPosition(g.spawnAnchors[i]);
    // Waiting passengers face the road.
    a.transform().setLocalEulerAngles({0, 270, 0});
    anchors.push_back(a);
  }
  auto& sign = e.createObject("Sign", &o);
  // signPosition is the foot of the sign: half the height is added to reach its middle, 1.5 for a
  // sign 3 high.
  sign.transform().setLocalPosition(g.signPosition + Vec3{0, g.signSize.y / 2, 0});
  addFittedModel(sign, g.signModel, g.signSize, g.signColor);
  sign.addComponent<engine::Image>().color = g.signColor;
  mapMarker(e, o, g);
  buildDestinationIndicator(e, content.guidance, o);

  auto& p = o.addComponent<Parking>();
  p.isStart = kind.isStart;
  p.isEnd = kind.isEnd;
  p.isFuel = kind.isFuel;
  p.isRefreshment = kind.isRefreshment;
  p.isParking = kind.isParking;
  p.isFreeModeSpot = kind.isFreeModeSpot;
  p.passengersAtStation = kind.passengers;
  // The handles are moved out, so anchors must not be read after this line; they keep the order of
  // g.spawnAnchors.
  p.touristsSpawnPositions = std::move(anchors);
  return o;
}

SceneObject& buildFinishLine(engine::Engine& e, const GameContent& content, SceneObject& parent,
                             const AnchorContent& anchor, SceneObject& opponent) {
  const GameplayContent& g = content.gameplay;
  auto& o = placed(e, parent, "Finish_" + anchor.name, anchor);
  trigger(o, g.finishTrigger);
  marker(e, o, g);
  mapMarker(e, o, g);
  o.addComponent<LevelFailScript>().busAI = opponent;
  return o;
}

}  // namespace game
