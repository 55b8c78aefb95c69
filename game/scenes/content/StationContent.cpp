/*
 * Reads the stations of a level environment and the looks shared by each station type. A station
 * is first read field by field and then measured against its yard and bay, so a returned station
 * has a known bay inside its door volume and a door inside its yard. The type names tie both
 * halves together: they are the values a station may give as its type and the keys under which the
 * looks are stored. Errors are raised on the node at fault, and the code after a failed check
 * relies on fail() not returning.
 */
#include "game/scenes/content/StationContent.h"

#include <cmath>
#include <set>

#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"
#include "game/scenes/content/EnvironmentContent.h"
#include "game/scenes/content/ModelNames.h"

namespace game {

using engine::ContentNode;

namespace {

// Drives both the parsing of a type and the loading of the looks. A type left out here would be
// refused in a station and have no look loaded.
constexpr StationType kTypes[] = {StationType::wash, StationType::repair, StationType::fuelPump};
constexpr int kMaxPrice = 100000;

StationType readType(const ContentNode& n, std::string_view key) {
  const std::string t = n.text(key);
  for (StationType type : kTypes)
    if (t == stationTypeName(type)) return type;
  n.field(key).fail("should be wash, repair or fuelPump, not '" + t + "'");
}

StationBuildingContent readBuilding(const ContentNode& n, const std::filesystem::path& models) {
  StationBuildingContent b{readModel(n, "model", models), readVec3(n, "position", -50, 50),
                           readVec3(n, "size", 0.05f, 50), n.color("color")};
  n.finish();
  return b;
}

StationWorkerContent readWorker(const ContentNode& n, const std::filesystem::path& models) {
  StationWorkerContent w{readVec3(n, "position", -50, 50), n.number("height", 0.5f, 3),
                         n.color("color"),
                         readModel(n, "model", models, {"Body", "LegL", "LegR", "ArmL", "ArmR"})};
  n.finish();
  return w;
}

// The icon and the building are required. The sound falls back to an empty string, the particles
// to an empty list, and the worker stays unset when absent. The icon's name is also added to
// `sprites`, for a later check of its picture.
StationKindContent readKind(const ContentNode& n, StationType type,
                            std::vector<SpriteMention>& sprites,
                            const std::filesystem::path& models) {
  StationKindContent k;
  k.type = type;
  k.mapIcon = readSprite(n, "mapIcon", true, sprites);
  k.sound = n.text("sound", "");
  for (const auto& p : n.itemsOrEmpty("particles"))
    k.particles.push_back(p.asVec3());
  if (const auto worker = n.childIfPresent("worker")) k.worker = readWorker(*worker, models);
  k.building = readBuilding(n.child("building"), models);
  n.finish();
  return k;
}

// Rectangle on the ground plane, for the checks of where things stand.
struct Area {
  // Edges count as inside in both tests, so a door flush with the yard's edge is accepted.
  float x0, z0, x1, z1;
  bool contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
  bool within(const Area& o) const { return x0 >= o.x0 && x1 <= o.x1 && z0 >= o.z0 && z1 <= o.z1; }
};
// `size.y` is the extent along z, and sides stay parallel to the axes. A centre at x 10, z 20 with
// size (6, 4) gives x 7 to 13 and z 18 to 22.
Area around(engine::Vec3 centre, engine::Vec2 size) {
  return {centre.x - size.x / 2, centre.z - size.y / 2, centre.x + size.x / 2,
          centre.z + size.y / 2};
}

// Returns the first match, or null. The pointer leads into `env.yards` and holds only while that
// vector is unchanged.
const YardContent* yardNamed(const EnvironmentContent& env, const std::string& name) {
  for (const auto& y : env.yards)
    if (y.name == name) return &y;
  return nullptr;
}

StationContent readStation(const ContentNode& n, const EnvironmentContent& env) {
  StationContent s;
  s.name = readName(n, "name");
  if (s.name.find('/') != std::string::npos) n.fail("a station's name has no '/'");
  s.type = readType(n, "type");
  s.bay = readName(n, "bay");
  s.yard = readName(n, "yard");
  const ContentNode door = n.child("door");
  s.doorPosition = readVec3(door, "position", -kWorldExtent, kWorldExtent);
  s.doorSize = readVec2(door, "size", 2, 200);
  door.finish();
  s.price = n.integer("price", 0, kMaxPrice);
  n.finish();

  // From here the values are compared with the environment. Both lookups must be tested for null
  // before the areas below use their positions.
  const AnchorContent* bay = env.anchor(s.bay);
  if (bay == nullptr) n.field("bay").fail("no anchor named '" + s.bay + "' in " + env.name);
  const YardContent* yard = yardNamed(env, s.yard);
  if (yard == nullptr) n.field("yard").fail("no yard named '" + s.yard + "' in " + env.name);
  const Area yardArea = around(yard->position, yard->size);
  if (!yardArea.contains(bay->position.x, bay->position.z))
    n.field("bay").fail("anchor '" + s.bay + "' lies outside yard '" + s.yard + "'");
  // In a 20 by 20 yard centred on the origin, a door 8 wide centred at x 7 spans 3 to 11 and
  // fails, as the yard ends at 10.
  const Area doorArea = around(s.doorPosition, s.doorSize);
  // Spilling onto the road, the volume would re-arm the bay for every bus driving past.
  if (!doorArea.within(yardArea)) door.fail("the door volume reaches out of yard '" + s.yard + "'");
  if (!doorArea.contains(bay->position.x, bay->position.z))
    door.fail("the door volume does not cover the bay");
  // Areas ignore height, so it is compared separately: up to half a metre above or below the yard
  // passes.
  if (std::abs(s.doorPosition.y - yard->position.y) > 0.5f)
    door.fail("the door volume floats off the yard");
  return s;
}

}  // namespace

// The fuel pump is the fallback after the switch, so a new type without its own case would be
// named "fuelPump" and clash with it.
const char* stationTypeName(StationType type) {
  switch (type) {
    case StationType::wash:
      return "wash";
    case StationType::repair:
      return "repair";
    case StationType::fuelPump:
      break;
  }
  return "fuelPump";
}

const StationKindContent& StationLooks::kind(StationType type) const {
  for (const auto& k : kinds)
    if (k.type == type) return k;
  // Needs a non-empty `kinds`, so looks that did not come from loadStationLooks must be filled
  // before this is called.
  return kinds.front();  // the loader guarantees every kind
}

StationLooks loadStationLooks(const std::filesystem::path& file) {
  const ContentNode root = ContentNode::load(file);
  StationLooks l;
  const ContentNode bay = root.child("bay");
  l.bayTrigger = readVec3(bay, "trigger", 0.5f, 20);
  l.markerSize = readVec3(bay, "markerSize", 0.01f, 30);
  l.markerColor = bay.color("markerColor");
  l.markerLift = bay.number("markerLift", 0.005f, 1);
  l.mapHighlightSize = bay.number("mapHighlightSize", 4, 200);
  bay.finish();
  l.doorHeight = root.number("doorHeight", 2, 20);
  l.particleSeconds = root.number("particleSeconds", 0.1f, 30);
  const ContentNode camera = root.child("camera");
  l.cameraPosition = readVec3(camera, "position", -100, 100);
  l.cameraLookAt = readVec3(camera, "lookAt", -100, 100);
  l.cameraFieldOfView = camera.number("fieldOfView", 10, 120);
  // Two nearly equal points give no usable viewing direction. Points 0.3 apart fail; exactly 0.5
  // passes.
  if (glm::length(l.cameraLookAt - l.cameraPosition) < 0.5f)
    camera.fail("the camera looks at its own place");
  camera.finish();
  const ContentNode kinds = root.child("kinds");
  // Goes by the type list and not by the file, so `kinds` holds one entry per type in a fixed
  // order, whatever order the file uses.
  for (StationType type : kTypes)
    l.kinds.push_back(
        readKind(kinds.child(stationTypeName(type)), type, l.sprites, modelsFolderOf(file)));
  kinds.finish();
  root.finish();
  return l;
}

// Names and types must both be unique, so an environment has at most one station of each type.
// `root` is not finished here, which leaves its other keys to the caller.
std::vector<StationContent> readStations(const ContentNode& root, const EnvironmentContent& env) {
  std::vector<StationContent> out;
  std::set<std::string> names;
  std::set<StationType> types;
  for (const auto& n : root.itemsOrEmpty("stations")) {
    StationContent s = readStation(n, env);
    if (!names.insert(s.name).second) n.fail("a second station named '" + s.name + "'");
    if (!types.insert(s.type).second)
      n.field("type").fail(std::string("a second ") + stationTypeName(s.type) +
                           " station: a level's station leg could not tell which to lead to");
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace game
