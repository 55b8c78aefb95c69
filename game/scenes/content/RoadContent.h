#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentNode.h"
#include "engine/core/Math.h"
#include "engine/core/Visual.h"

namespace game {

struct AudioContent;
struct EnvironmentContent;

// The road furniture a level places: check posts, pedestrians, traffic, fences and props. What
// each kind looks like and weighs is shared by every level and lives in road.json.

// A place on the map: an anchor, moved by `offset` in the anchor's own frame (x to its right,
// y up, z ahead) and turned by `yaw`; or, with no anchor, the world point `offset` facing `yaw`.
struct SpotContent {
  std::string anchor;  // empty: `offset` is a world point
  engine::Vec3 offset{0, 0, 0};
  float yaw = 0;  // degrees, added to the anchor's
};

// Where a spot lands in the world.
struct Placement {
  engine::Vec3 position{0, 0, 0};
  float yaw = 0;
};
// `spot` must name an existing anchor (checkRoad makes sure of it).
Placement place(const EnvironmentContent& env, const SpotContent& spot);
// An anchor name, a world point [x, y, z], or {anchor, offset?, yaw?}.
SpotContent readSpot(const engine::ContentNode& n);

// The checks of a level file's spots against the level's environment; a failure is a
// ContentError naming `file`.
class SpotChecks {
 public:
  SpotChecks(const EnvironmentContent& env, const std::string& file) : env_(env), file_(file) {}

  [[noreturn]] void fail(const std::string& place, const std::string& problem) const;
  // The anchor the spot names, if any, exists.
  void anchor(const SpotContent& s, const std::string& place) const;
  // That, and the spot lies on the paved network (where the bus drives).
  void onRoad(const SpotContent& s, const std::string& place) const;

 protected:
  const EnvironmentContent& env_;
  const std::string& file_;
};

// A seat-belt / speed check across the road, or (isTraffic) a traffic-sign post that ends the
// level when driven through; the post spans `width` metres across, facing the spot's yaw.
struct CheckPostContent {
  SpotContent at;
  float width = 0;
  bool isTraffic = false;
};

// A pedestrian walking its path (two or more spots) at `speed` m/s.
struct PedestrianContent {
  std::vector<SpotContent> path;
  float speed = 0;
  bool loop = false;
};

// A car driving its route (two or more spots) at `speed` m/s. A scripted car (`restarts` false)
// waits for the bus and is wrecked for good by a hit; a restarting one drives its route again
// from the start 3 s after the bus hits it.
struct TrafficCarContent {
  std::vector<SpotContent> route;
  float speed = 0;
  bool loop = false;
  bool restarts = false;
};

// A fence from one spot to another, cut into segments the bus knocks over.
struct FenceContent {
  SpotContent from;
  SpotContent to;
};

// One prop of a kind of road.json's `furniture` (a gas cylinder, a cone, a speed bump...).
struct FurnitureContent {
  std::string kind;
  SpotContent at;
};

// A speed camera across the road: driving through it faster than `limitKmh` brings up the fine.
struct SpeedCameraContent {
  SpotContent at;
  float width = 0;
  float limitKmh = 0;
};

// A crash volume: a bus that ends up inside the box (`size`, standing on the place) has crashed.
struct CrashVolumeContent {
  SpotContent at;
  engine::Vec3 size{0, 0, 0};
};

struct LevelRoadContent {
  std::vector<CheckPostContent> checkPosts;
  std::vector<SpeedCameraContent> speedCameras;
  std::vector<CrashVolumeContent> crashVolumes;
  std::vector<PedestrianContent> pedestrians;
  std::vector<TrafficCarContent> traffic;
  std::vector<FenceContent> fences;
  std::vector<FurnitureContent> furniture;
};

// Reads a level's `road` object; `trafficLights` is the level's flag (a traffic-sign post shows
// only on a traffic-light level). Throws engine::ContentError naming file, place and problem.
LevelRoadContent readRoad(const engine::ContentNode& node, bool trafficLights);

// road.json: how each kind of road furniture is built.
struct CheckPostLook {
  float height = 0;  // of the trigger
  float depth = 0;   // along the road
  float delay = 0;   // seconds a popup stays
  engine::Vec3 markerSize{0, 0, 0};
  float lineDepth = 0;  // the line painted across the road under the post
  engine::Color beltColor{};
  engine::Color signColor{};
};

struct SpeedCameraLook {
  float height = 0;           // of the trigger and the pole
  float depth = 0;            // along the road
  engine::Vec3 box{0, 0, 0};  // the camera on its pole, at the road side
  engine::Color color{};
};

struct PedestrianLook {
  engine::Vec3 body{0, 0, 0};  // the solid box, standing on the path
  engine::Vec3 zone{0, 0, 0};  // the waiting zone around it
  engine::Color color{};
  std::string scream;            // clip
  float activationReach = 100;   // metres from the bus within which the walker is shown
  float activationInterval = 2;  // seconds between the checks
};

struct TrafficCarLook {
  std::string model;           // nodes "Body" (fitted to `body`) and "Wheel"
  engine::Vec3 body{0, 0, 0};  // on its wheels
  float mass = 0;              // once wrecked it falls to physics
  engine::Vec3 zone{0, 0, 0};  // ahead of the scripted car, where it waits for the bus
  float wheelRadius = 0;
  float wheelDegreesPerSecond = 0;
  engine::Color scriptedColor{};
  engine::Color restartingColor{};
  std::string crash;  // clip
};

struct FenceLook {
  float segmentLength = 0;  // at most; a fence is cut into equal segments no longer than this
  float height = 0;
  float thickness = 0;
  float mass = 0;
  engine::Color color{};
};

struct FurnitureKind {
  std::string kind;
  int layer = 0;  // kExplosiveLayer or kHarmlessLayer
  engine::Visual::Shape shape = engine::Visual::Shape::Box;
  std::string model;  // drawn filling `size` instead of `shape`; empty: the shape
  engine::Vec3 size{0, 0, 0};
  engine::Color color{};
  bool avoid = false;  // carved out of the navigation mesh: careful drivers steer round it
};

// A toll booth at the right-hand side of the road its trigger spans: the model fills `size`, its
// booth end (the solid part, `booth`) on the verge and its barrier reaching over the road.
struct TollBoothLook {
  float height = 0;  // of the trigger
  float depth = 0;   // along the road
  std::string model;
  engine::Vec3 size{0, 0, 0};
  engine::Vec3 booth{0, 0, 0};
  engine::Color color{};
};

struct RoadCatalogue {
  CheckPostLook checkPost;
  SpeedCameraLook speedCamera;
  PedestrianLook pedestrian;
  TrafficCarLook trafficCar;
  FenceLook fence;
  TollBoothLook tollBooth;
  std::vector<FurnitureKind> furniture;

  const FurnitureKind* kind(const std::string& name) const;
};

// Reads road.json; its clips must be among `audio`'s.
RoadCatalogue loadRoadCatalogue(const std::filesystem::path& file, const AudioContent& audio);

// The checks that need the environment and the catalogue: every anchor exists, every furniture
// kind is known, posts and traffic routes lie on the road. `at` is the level's place + "/road".
void checkRoad(const RoadCatalogue& catalogue, const LevelRoadContent& road,
               const EnvironmentContent& env, const std::string& file, const std::string& at);

}  // namespace game
