#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/bus/StationType.h"
#include "game/scenes/content/SpriteNames.h"

namespace engine {
class ContentNode;
}

namespace game {

struct EnvironmentContent;

// A station's building (canopy, pumps, frame): a model filling the box `size`, bay-local:
// `position` is the middle of its base. Its "Paint" parts take `color`.
struct StationBuildingContent {
  std::string model;
  engine::Vec3 position{0, 0, 0};
  engine::Vec3 size{1, 1, 1};
  engine::Color color{};
};

// The figure that works while the bus is served.
struct StationWorkerContent {
  engine::Vec3 position{0, 0, 0};  // bay-local, on the ground
  float height = 1.7f;
  engine::Color color{};
  std::string model;  // the model file (nodes "Body", "LegL", "LegR", "ArmL", "ArmR")
};

// What every station of one kind looks and sounds like.
struct StationKindContent {
  StationType type = StationType::wash;
  std::string mapIcon;                  // minimap sprite
  std::string sound;                    // working sound clip; empty: silent
  std::vector<engine::Vec3> particles;  // bay-local spots of the water or sparks
  std::optional<StationWorkerContent> worker;
  StationBuildingContent building;
};

// content/stations.json: the look shared by all stations, and each kind's own.
struct StationLooks {
  engine::Vec3 bayTrigger{1, 1, 1};  // the parking bay's volume, standing on the bay
  engine::Vec3 markerSize{1, 0.05f, 1};
  engine::Color markerColor{};
  float markerLift = 0.03f;  // above the ground it lies on, so the two do not flicker
  float doorHeight = 4;      // of the yard's volume
  float mapHighlightSize = 24;
  float particleSeconds = 1;
  engine::Vec3 cameraPosition{0, 0, 0};  // bay-local
  engine::Vec3 cameraLookAt{0, 0, 0};    // bay-local
  float cameraFieldOfView = 60;
  std::vector<StationKindContent> kinds;  // one of each type
  std::vector<SpriteMention> sprites;     // the kinds' map icons, checked against the pictures

  const StationKindContent& kind(StationType type) const;
};

// One service station of an environment: its bay (where the bus is parked and served) in one
// of the environment's yards, and the volume over the yard whose crossing re-arms the bay.
struct StationContent {
  std::string name;
  StationType type = StationType::wash;
  std::string bay;                     // anchor
  std::string yard;                    // the yard the station stands in
  engine::Vec3 doorPosition{0, 0, 0};  // middle of the volume's floor
  engine::Vec2 doorSize{0, 0};         // x, z
  int price = 0;
  std::shared_ptr<const StationLooks> looks;  // set once stations.json is read
};

// Reads content/stations.json; throws engine::ContentError (file, place, problem).
StationLooks loadStationLooks(const std::filesystem::path& file);

// Reads an environment's optional "stations" list once its yards and anchors are read: the bay
// is an anchor inside the station's yard, the door volume stays within that yard and covers the
// bay, and an environment has at most one station of each kind (a level's station leg leads to
// the one of its kind).
std::vector<StationContent> readStations(const engine::ContentNode& root,
                                         const EnvironmentContent& env);

const char* stationTypeName(StationType type);

}  // namespace game
