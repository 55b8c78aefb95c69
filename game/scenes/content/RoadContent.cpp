/*
 * Reads the road furniture of a level and the shared catalogue that describes it, then checks one
 * against the other. readRoad and loadRoadCatalogue work on their own node trees, while checkRoad
 * needs both results plus the environment, because anchor names and road surfaces are known only
 * there. Places are kept as a SpotContent, an anchor with an offset, and become world positions
 * only through place(), which expects the anchor to exist; the checks therefore look up the anchor
 * before they place a spot.
 */
#include "game/scenes/content/RoadContent.h"

#include <cmath>
#include <sstream>

#include "engine/content/ContentError.h"
#include "game/bus/Layers.h"
#include "game/scenes/content/AudioContent.h"
#include "game/scenes/content/ContentReads.h"
#include "game/scenes/content/EnvironmentContent.h"
#include "game/scenes/content/ModelNames.h"

namespace game {

using engine::ContentNode;
using engine::Vec3;

// Declared here because the readers below call it before its definition, which sits outside the
// unnamed namespace.
SpotContent readSpot(const ContentNode& n);

namespace {

constexpr float kMinSize = 0.05f;
constexpr float kMaxSize = 100;

Vec3 readSize(const ContentNode& n, std::string_view key) {
  return readVec3(n, key, kMinSize, kMaxSize);
}

// Two spots are the least that make a line to move along, so an empty list or a single point
// fails.
std::vector<SpotContent> readSpots(const ContentNode& n, std::string_view key) {
  std::vector<SpotContent> out;
  for (const auto& item : n.items(key))
    out.push_back(readSpot(item));
  if (out.size() < 2) n.fail("'" + std::string(key) + "' needs at least two places");
  return out;
}

CheckPostContent readCheckPost(const ContentNode& n, bool trafficLights) {
  // Members are filled by position and the braces evaluate left to right, so the reads must keep
  // the order of the struct's fields.
  CheckPostContent p{readSpot(n.field("at")), n.number("width", 4, 40), n.flag("isTraffic")};
  n.finish();
  // The level's own setting is passed down from readRoad, as the post's node alone cannot tell
  // whether the level has traffic lights.
  if (p.isTraffic && !trafficLights)
    n.fail("a traffic-sign post (isTraffic) shows only on a traffic-light level");
  return p;
}

SpeedCameraContent readSpeedCamera(const ContentNode& n) {
  SpeedCameraContent c{readSpot(n.field("at")), n.number("width", 4, 40),
                       n.number("limitKmh", 5, 200)};
  n.finish();
  return c;
}

CrashVolumeContent readCrashVolume(const ContentNode& n) {
  CrashVolumeContent c{readSpot(n.field("at")), readSize(n, "size")};
  n.finish();
  return c;
}

PedestrianContent readPedestrian(const ContentNode& n) {
  PedestrianContent p{readSpots(n, "path"), n.number("speed", 0.2f, 5), n.flag("loop")};
  n.finish();
  return p;
}

TrafficCarContent readTrafficCar(const ContentNode& n) {
  TrafficCarContent c{readSpots(n, "route"), n.number("speed", 1, 30), n.flag("loop"),
                      n.flag("restarts")};
  n.finish();
  return c;
}

FenceContent readFence(const ContentNode& n) {
  FenceContent f{readSpot(n.field("from")), readSpot(n.field("to"))};
  n.finish();
  return f;
}

FurnitureContent readFurniture(const ContentNode& n) {
  FurnitureContent f{readName(n, "kind"), readSpot(n.field("at"))};
  n.finish();
  return f;
}

FurnitureKind readKind(const ContentNode& n, const std::filesystem::path& models) {
  FurnitureKind k;
  k.kind = readName(n, "kind");
  k.layer = n.integer("layer", 0, 31);
  // The range above admits any layer from 0 to 31; this narrows it to the two that furniture may
  // use.
  if (k.layer != kExplosiveLayer && k.layer != kHarmlessLayer)
    n.fail("'layer' should be " + std::to_string(kExplosiveLayer) + " (explosive) or " +
           std::to_string(kHarmlessLayer) + " (harmless)");
  // The two answers are equal when both keys are there or both are missing, so one comparison
  // refuses either case.
  if (n.has("model") == n.has("shape")) n.fail("give either a 'model' or a 'shape'");
  if (n.has("model"))
    k.model = readModel(n, "model", models);
  else
    k.shape = readShape(n);
  k.size = readSize(n, "size");
  k.color = n.color("color");
  k.avoid = n.flag("avoid");
  n.finish();
  return k;
}

// Looks the name up in the audio content at load time, so a misspelt clip stops the load with the
// key and the name in the message.
std::string readClip(const ContentNode& n, std::string_view key, const AudioContent& audio) {
  std::string name = readName(n, key);
  if (!audio.hasClip(name)) n.fail("'" + std::string(key) + "' names no clip: '" + name + "'");
  return name;
}

// The cross-checks of one level's furniture against its environment and the catalogue.
class RoadChecker : public SpotChecks {
 public:
  // Holds the catalogue by reference, so it must outlive the checker; checkRoad uses the checker
  // only within one expression.
  RoadChecker(const RoadCatalogue& c, const EnvironmentContent& env, const std::string& file)
      : SpotChecks(env, file), c_(c) {}

  // Check posts, speed cameras and traffic routes must lie on a road surface. Pedestrian paths,
  // fence ends and furniture may stand off it, so for their places only the anchor is looked up.
  // The indexes joined to 'at' point at the failing item, as in /traffic/0/route/2.
  void check(const LevelRoadContent& r, const std::string& at) const {
    for (size_t i = 0; i < r.checkPosts.size(); ++i)
      onRoad(r.checkPosts[i].at, at + "/checkPosts/" + std::to_string(i) + "/at");
    for (size_t i = 0; i < r.speedCameras.size(); ++i)
      onRoad(r.speedCameras[i].at, at + "/speedCameras/" + std::to_string(i) + "/at");
    for (size_t i = 0; i < r.pedestrians.size(); ++i)
      for (size_t k = 0; k < r.pedestrians[i].path.size(); ++k)
        anchor(r.pedestrians[i].path[k],
               at + "/pedestrians/" + std::to_string(i) + "/path/" + std::to_string(k));
    for (size_t i = 0; i < r.traffic.size(); ++i)
      for (size_t k = 0; k < r.traffic[i].route.size(); ++k)
        onRoad(r.traffic[i].route[k],
               at + "/traffic/" + std::to_string(i) + "/route/" + std::to_string(k));
    for (size_t i = 0; i < r.fences.size(); ++i) {
      const std::string place = at + "/fences/" + std::to_string(i);
      anchor(r.fences[i].from, place + "/from");
      anchor(r.fences[i].to, place + "/to");
      // Both ends have passed anchor() by now, which place() needs. They are compared as world
      // positions because different anchors and offsets can give the same point.
      const Vec3 run =
          game::place(env_, r.fences[i].to).position - game::place(env_, r.fences[i].from).position;
      // The fence's thickness is the tolerance: at 0.1, ends 0.05 apart count as one place.
      if (glm::length(run) < c_.fence.thickness) fail(place, "'from' and 'to' are the same place");
    }
    for (size_t i = 0; i < r.furniture.size(); ++i) {
      const std::string place = at + "/furniture/" + std::to_string(i);
      // Kinds are matched by exact name, and the later lookups by name depend on a match being
      // there.
      if (c_.kind(r.furniture[i].kind) == nullptr)
        fail(place + "/kind", "no furniture kind '" + r.furniture[i].kind + "' in road.json");
      anchor(r.furniture[i].at, place + "/at");
    }
  }

 private:
  const RoadCatalogue& c_;
};

}  // namespace

void SpotChecks::fail(const std::string& place, const std::string& problem) const {
  throw engine::ContentError(file_, place, problem);
}

void SpotChecks::anchor(const SpotContent& s, const std::string& place) const {
  // An empty anchor means the offset is a world point, so there is nothing to look up.
  if (!s.anchor.empty() && env_.anchor(s.anchor) == nullptr)
    fail(place, "no anchor named '" + s.anchor + "' in " + env_.name);
}

void SpotChecks::onRoad(const SpotContent& s, const std::string& place) const {
  // Has to come first: place() dereferences the anchor it finds without a test.
  anchor(s, place);
  const Vec3 p = game::place(env_, s).position;
  // Only x and z are used, so a spot's own height does not affect the result.
  if (!surfaceHeight(env_, p.x, p.z)) {
    std::ostringstream where;
    where << "(" << p.x << ", " << p.z << ") is not on a road";
    fail(place, where.str());
  }
}

SpotContent readSpot(const ContentNode& n) {
  SpotContent s;
  // A spot can be written in three forms: a text is an anchor with no offset, a list is a bare
  // world point, and an object can combine anchor, offset and yaw.
  switch (n.kind()) {
    case ContentNode::Kind::Text:
      s.anchor = n.asText();
      if (s.anchor.empty()) n.fail("should name an anchor");
      break;
    case ContentNode::Kind::List: {
      s.offset = n.asVec3();
      // asVec3 is given no limits, so each axis is tested here against the same extent that the
      // object form passes to readVec3.
      for (int i = 0; i < 3; ++i)
        if (std::abs(s.offset[i]) > kWorldExtent) n.fail("lies outside the world");
      break;
    }
    case ContentNode::Kind::Object:
      // Without an anchor the offset is the world point itself.
      s.anchor = n.text("anchor", "");
      // An anchor alone is enough, and the offset then keeps its default. With neither there would
      // be no position at all.
      if (s.anchor.empty() && !n.has("offset")) n.fail("needs an 'anchor' or an 'offset'");
      if (n.has("offset")) s.offset = readVec3(n, "offset", -kWorldExtent, kWorldExtent);
      s.yaw = n.number("yaw", -360, 360, 0);
      n.finish();
      break;
    default:
      n.fail("should be an anchor name, a point [x, y, z] or {anchor?, offset, yaw?}");
  }
  return s;
}

// Reads the offset in the anchor's own frame: x to its right, y up, z ahead. With the anchor at
// yaw 90, ahead is +x and right is -z, so an offset of (2, 0, 5) lands 5 further along x and 2
// back along z.
Placement place(const EnvironmentContent& env, const SpotContent& spot) {
  if (spot.anchor.empty()) return {spot.offset, spot.yaw};
  // Precondition: a named anchor exists in env, as SpotChecks::anchor establishes; an unknown name
  // would dereference null.
  const AnchorContent& a = *env.anchor(spot.anchor);
  const float yaw = glm::radians(a.yaw);
  const Vec3 ahead{std::sin(yaw), 0, std::cos(yaw)};
  const Vec3 right{std::cos(yaw), 0, -std::sin(yaw)};
  // Height is added unrotated, because the anchor turns only about the vertical axis.
  const Vec3 at =
      a.position + right * spot.offset.x + Vec3{0, spot.offset.y, 0} + ahead * spot.offset.z;
  // The yaws are added in degrees and not wrapped: 300 and 90 give 390.
  return {at, a.yaw + spot.yaw};
}

// Each list is optional and a missing one stays empty. Anchor names are not resolved here, as the
// environment is not at hand; checkRoad does that later.
LevelRoadContent readRoad(const ContentNode& n, bool trafficLights) {
  LevelRoadContent r;
  for (const auto& p : n.itemsOrEmpty("checkPosts"))
    r.checkPosts.push_back(readCheckPost(p, trafficLights));
  for (const auto& c : n.itemsOrEmpty("speedCameras"))
    r.speedCameras.push_back(readSpeedCamera(c));
  for (const auto& c : n.itemsOrEmpty("crashVolumes"))
    r.crashVolumes.push_back(readCrashVolume(c));
  for (const auto& p : n.itemsOrEmpty("pedestrians"))
    r.pedestrians.push_back(readPedestrian(p));
  for (const auto& c : n.itemsOrEmpty("traffic"))
    r.traffic.push_back(readTrafficCar(c));
  for (const auto& f : n.itemsOrEmpty("fences"))
    r.fences.push_back(readFence(f));
  for (const auto& f : n.itemsOrEmpty("furniture"))
    r.furniture.push_back(readFurniture(f));
  n.finish();
  return r;
}

// A linear search that returns null for an unknown kind. The pointer leads into the furniture
// vector, so adding a kind may invalidate it.
const FurnitureKind* RoadCatalogue::kind(const std::string& name) const {
  for (const auto& k : furniture)
    if (k.kind == name) return &k;
  return nullptr;
}

RoadCatalogue loadRoadCatalogue(const std::filesystem::path& file, const AudioContent& audio) {
  const ContentNode root = ContentNode::load(file);
  RoadCatalogue c;
  const ContentNode post = root.child("checkPost");
  // Filled by position like the camera, pedestrian, fence and toll booth below: reordering the
  // reads would put values of the same type into the wrong fields without a compile error.
  c.checkPost = {post.number("height", 1, 20),
                 post.number("depth", 0.5f, 20),
                 post.number("delay", 0.1f, 30),
                 readSize(post, "markerSize"),
                 post.number("lineDepth", 0.05f, 5),
                 post.color("beltColor"),
                 post.color("signColor")};
  post.finish();
  const ContentNode camera = root.child("speedCamera");
  c.speedCamera = {camera.number("height", 1, 20), camera.number("depth", 0.5f, 20),
                   readSize(camera, "box"), camera.color("color")};
  camera.finish();
  const ContentNode walker = root.child("pedestrian");
  c.pedestrian = {readSize(walker, "body"),
                  readSize(walker, "zone"),
                  walker.color("color"),
                  readClip(walker, "scream", audio),
                  walker.number("activationReach", 5, 5000),
                  walker.number("activationInterval", 0.1f, 60)};
  walker.finish();
  const std::filesystem::path models = modelsFolderOf(file);
  const ContentNode car = root.child("trafficCar");
  // The car's model must have both a Body and a Wheel node, whereas the toll booth's model below
  // only has to load.
  c.trafficCar.model = readModel(car, "model", models, {"Body", "Wheel"});
  c.trafficCar.body = readSize(car, "body");
  c.trafficCar.mass = car.number("mass", 1, 100000);
  c.trafficCar.zone = readSize(car, "zone");
  c.trafficCar.wheelRadius = car.number("wheelRadius", kMinSize, 2);
  c.trafficCar.wheelDegreesPerSecond = car.number("wheelDegreesPerSecond", 0, 10000);
  c.trafficCar.scriptedColor = car.color("scriptedColor");
  c.trafficCar.restartingColor = car.color("restartingColor");
  c.trafficCar.crash = readClip(car, "crash", audio);
  car.finish();
  const ContentNode fence = root.child("fence");
  c.fence = {fence.number("segmentLength", 0.5f, 20), fence.number("height", 0.2f, 5),
             fence.number("thickness", kMinSize, 2), fence.number("mass", 1, 10000),
             fence.color("color")};
  fence.finish();
  const ContentNode booth = root.child("tollBooth");
  c.tollBooth = {booth.number("height", 1, 20),     booth.number("depth", 0.5f, 20),
                 readModel(booth, "model", models), readSize(booth, "size"),
                 readSize(booth, "booth"),          booth.color("color")};
  booth.finish();
  const auto kinds = root.items("furniture");
  for (const auto& k : kinds) {
    FurnitureKind kind = readKind(k, models);
    // Looks among the kinds stored so far, so the second of two equal names is the one reported.
    // The test precedes the move because it still reads the name.
    if (c.kind(kind.kind) != nullptr) k.fail("a second furniture kind '" + kind.kind + "'");
    c.furniture.push_back(std::move(kind));
  }
  root.finish();
  return c;
}

// Run this once the catalogue, the level's road and the environment are loaded; file and at only
// serve to name the place in an error. The first problem found ends the check with a ContentError.
void checkRoad(const RoadCatalogue& catalogue, const LevelRoadContent& road,
               const EnvironmentContent& env, const std::string& file, const std::string& at) {
  RoadChecker(catalogue, env, file).check(road, at);
}

}  // namespace game
