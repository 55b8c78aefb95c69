#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/scenes/content/SpriteNames.h"
#include "game/scenes/content/StationContent.h"

namespace game {

// A crossing or a road end: a flat square of road, `position` at the middle of its top face.
struct JunctionContent {
  std::string name;
  engine::Vec3 position{0, 0, 0};
  float size = 0;
};

// A straight road between two junctions, along x or along z; it climbs evenly from one
// junction's height to the other's between their edges.
struct RoadContent {
  std::string from;
  std::string to;
  float width = 0;
};

// A flat walkable area beside the roads (a depot, a rest area); `position` is its top centre.
struct YardContent {
  std::string name;
  engine::Vec3 position{0, 0, 0};
  engine::Vec2 size{0, 0};  // x and z
};

// Something standing in the way: a building, a tree, a fence, a cone, a bus shelter (two
// figures sit in it), a street light, a bush or a barrel, on the ground at `position` (the middle
// of its base).
struct PropContent {
  enum class Kind { Building, Tree, Fence, Cone, Shelter, StreetLight, Bush, Barrel };
  Kind kind = Kind::Building;
  engine::Vec3 position{0, 0, 0};
  engine::Vec3 size{1, 1, 1};
  float yaw = 0;
  engine::Color color{};
  // The model file drawn in the prop's box (its own "model", or the next of the environment's
  // models of its kind).
  std::string model;
};

// A named place that levels refer to: stops, spawn points, bays.
struct AnchorContent {
  std::string name;
  engine::Vec3 position{0, 0, 0};
  float yaw = 0;  // degrees; 0 faces +z
};

struct GroundContent {
  float top = 0;
  engine::Vec2 min{0, 0};  // x, z
  engine::Vec2 max{0, 0};
  float tileSize = 100;  // ground is cut into tiles no larger than this
  engine::Color color{};
};

struct EnvironmentColors {
  engine::Color road{};
  engine::Color junction{};
  engine::Color yard{};
};

// How the ground and the paved pieces look: textures (pictures of the sprites folder, repeating;
// the road's carries its lane markings), the verges along both sides of every road (a raised
// pavement behind a kerb in town, a grassy shoulder and embankment in the hills) and zebra
// crossings at the road ends.
struct SurfacesContent {
  std::string ground, road, junction, yard, hill;
  float hillTextureMetres = 1;  // metres per repeat of the hills' texture
  std::string crossing;         // empty: no crossings
  float crossingDepth = 0;      // metres along the road
  float vergeWidth = 0;         // beside each road side; 0: none
  float vergeLift = 0;          // the verge's top above the road's (below it when negative)
  engine::Color vergeColor{};
  float kerbWidth = 0;  // a kerb between road and verge, as high as the verge; 0: none
  engine::Color kerbColor{};
};

// A rounded mound of ground, solid as it is drawn (game/scenes/content/HillShape.h): `position`
// is the middle of its base, `size` its full extents.
struct HillContent {
  engine::Vec3 position{0, 0, 0};
  engine::Vec3 size{1, 1, 1};
  engine::Color color{};
};

// One environment: its road network, yards, props and anchors.
struct EnvironmentContent {
  std::string name;  // also the name of its scene
  GroundContent ground;
  EnvironmentColors colors;
  SurfacesContent surfaces;
  std::vector<SpriteMention> sprites;  // the textures named, checked against the sprites folder
  std::vector<HillContent> hills;
  std::vector<JunctionContent> junctions;
  std::vector<RoadContent> roads;
  std::vector<YardContent> yards;
  std::vector<PropContent> props;
  std::vector<AnchorContent> anchors;
  std::vector<StationContent> stations;

  const AnchorContent* anchor(const std::string& name) const;
  const JunctionContent* junction(const std::string& name) const;
};

// Reads one environment file; throws engine::ContentError naming file, place and problem.
// Beyond types and ranges it checks that the network holds together: roads join existing
// junctions along x or z, are at least 8 m wide and climb gently; props and hills stand off the
// roads and junctions and stand on the ground beneath them (standingHeight); anchors lie on a
// road, a junction or a yard, clear of props; stations (see
// readStations) stand in yards. Their looks come from stations.json, read by loadGameContent.
EnvironmentContent loadEnvironment(const std::filesystem::path& file);

// Geometry shared by the loader's checks and the scene builder.
struct RoadSpan {
  engine::Vec3 start{0, 0, 0};  // top centre at the first junction's edge
  engine::Vec3 end{0, 0, 0};    // top centre at the second junction's edge
  float width = 0;
};
RoadSpan roadSpan(const EnvironmentContent& env, const RoadContent& road);
// The road surface height at a point (x, z) if it lies on a road, junction or yard.
std::optional<float> surfaceHeight(const EnvironmentContent& env, float x, float z);
// The top of whatever is solid at (x, z): a road, junction or yard, else the highest of a verge
// (or kerb) beside a road and a hill, else the ground.
float groundHeight(const EnvironmentContent& env, float x, float z);
// Where a prop's base belongs: on the lowest ground beneath its middle and its corners, so no
// side of it floats (a building on a hillside sinks into the slope instead).
float standingHeight(const EnvironmentContent& env, const PropContent& prop);

// Minimum road width and steepest climb a road may have.
inline constexpr float kMinRoadWidth = 8.0f;
inline constexpr float kMaxRoadGrade = 0.08f;

}  // namespace game
