/*
 * Turns cargo JSON into checked structs in two independent ways: one function loads a whole file
 * with the look and physics that trailers and zones share, the other reads one level's own
 * trailers and zones from a node its caller already holds. Both take each member through
 * ContentNode with its allowed range and close every object with finish() once its members are
 * read. The level reader takes zones before trailers, because a trailer's destination is looked up
 * among the zones already stored.
 */
#include "game/scenes/content/CargoContent.h"

#include "game/scenes/content/ModelNames.h"

#include <set>

#include "game/scenes/content/BusContent.h"
#include "game/scenes/content/ContentReads.h"

namespace game {

using engine::ContentNode;

namespace {

constexpr float kLocal = 60;  // metres from a trailer or zone any part of it may lie

// Each side has to lie between 0.05 and 100 m, so no box read here is flat or turned inside out.
engine::Vec3 size(const ContentNode& n, const char* key) {
  return readVec3(n, key, 0.05f, 100);
}

}  // namespace

// Linear search by exact name. The pointer leads into the zones vector, so it must not be kept
// across a change to that vector.
const ZoneContent* LevelCargoContent::zone(const std::string& name) const {
  for (const ZoneContent& z : zones)
    if (z.name == name) return &z;
  return nullptr;
}

const TrailerContent* LevelCargoContent::trailer(const std::string& name) const {
  for (const TrailerContent& t : trailers)
    if (t.name == name) return &t;
  return nullptr;
}

CargoLook loadCargoLook(const std::filesystem::path& file) {
  const ContentNode root = ContentNode::load(file);
  CargoLook c;
  const ContentNode t = root.child("trailer");
  c.trailerBody = size(t, "body");
  c.trailerColor = t.color("color");
  c.trailerModel = readModel(t, "model", modelsFolderOf(file));
  c.trailerHitch = readVec3(t, "hitch", -kLocal, kLocal);
  c.trailer.mass = t.number("mass", 100, 100000);
  c.trailer.centerOfMass = readVec3(t, "centerOfMass", -10, 10);
  for (const auto& w : t.items("wheels"))
    c.trailer.wheels.push_back(readWheel(w));
  if (c.trailer.wheels.size() < 2) t.fail("'wheels' needs at least 2 wheels");
  c.trailer.suspension = readSuspension(t.child("suspension"));
  c.trailer.parkingBrakeTorque = t.number("parkingBrakeTorque", 0, 1000000);
  c.resetSeconds = t.number("resetSeconds", 0, 600);
  t.finish();
  const ContentNode park = root.child("parkSpot");
  c.parkSpotSize = size(park, "size");
  c.parkSpotColor = park.color("color");
  c.couplingZone = size(park, "couplingZone");
  c.couplingAhead = park.number("couplingAhead", 1, kLocal);
  c.lineUpAhead = park.number("lineUpAhead", 1, kLocal);
  c.cutsceneSeconds = park.number("cutsceneSeconds", 0.1f, 30);
  c.cutsceneHold = park.number("cutsceneHold", 0, 30);
  c.cutsceneCamera = readVec3(park, "cutsceneCamera", -kLocal, kLocal);
  park.finish();
  const ContentNode zone = root.child("zone");
  c.zoneSize = size(zone, "size");
  c.zoneColor = zone.color("color");
  c.dropAmplitude = zone.number("dropAmplitude", 0.0001f, 1);
  c.parkAmplitude = zone.number("parkAmplitude", 0.0001f, 1);
  zone.finish();
  const ContentNode marker = root.child("marker");
  c.markerSize = size(marker, "size");
  c.markerHeight = marker.number("height", 0, 50);
  c.markerColor = marker.color("color");
  marker.finish();
  root.finish();
  // The settings are checked as a whole only now, since mass, wheels and suspension must all be
  // filled in first. Only the first problem is reported, at the "trailer" member.
  if (const auto problems = c.trailer.problems(); !problems.empty())
    root.field("trailer").fail(problems.front());
  return c;
}

LevelCargoContent readLevelCargo(const ContentNode& n) {
  LevelCargoContent cargo;
  std::set<std::string> names;
  // One set of names serves both loops below, so a trailer may not share its name with a zone
  // either.
  const auto named = [&names](const ContentNode& item) {
    std::string name = readName(item, "name");
    if (!names.insert(name).second) item.field("name").fail("is not the only one of that name");
    return name;
  };
  for (const auto& z : n.itemsOrEmpty("zones")) {
    ZoneContent zone{named(z), readSpot(z.field("at")), z.flag("isPark", false)};
    z.finish();
    cargo.zones.push_back(std::move(zone));
  }
  for (const auto& t : n.itemsOrEmpty("trailers")) {
    TrailerContent trailer{named(t), readSpot(t.field("at")), t.integer("rewardCoins", 0, 1000000),
                           t.text("zone", "")};
    // An empty zone is accepted and skips the lookup. A named one must exist and must not be a
    // park zone.
    if (!trailer.zone.empty()) {
      const ZoneContent* to = cargo.zone(trailer.zone);
      // The next line dereferences the pointer, so it relies on fail() throwing here.
      if (to == nullptr) t.field("zone").fail("names no zone of the level");
      if (to->isPark) t.field("zone").fail("is a park zone: a trailer is taken to a drop zone");
    }
    t.finish();
    cargo.trailers.push_back(std::move(trailer));
  }
  n.finish();
  return cargo;
}

}  // namespace game
