#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentNode.h"
#include "engine/core/Math.h"
#include "engine/core/Visual.h"
#include "game/scenes/content/RoadContent.h"

namespace game {

struct EnvironmentContent;

// What a level places along its roads for the bus to drive through: fuel cans and coin bundles
// that come back, the coins of a coin-collection level, checkpoints, and the volumes that play a
// cut-scene. How each kind looks lives in roadside.json.

struct FuelCanContent {
  SpotContent at;
  int fuel = 0;  // units added to the tank
};

struct CoinBundleContent {
  SpotContent at;
  int coins = 0;  // added to the balance
};

// A camera flight: from the first point of `path` to its last over the scene's length, looking at
// `lookAt` all the way.
struct CameraPathContent {
  std::vector<SpotContent> path;
  SpotContent lookAt;
};

// A volume across the road that plays a cut-scene of `duration` seconds when the bus enters it.
struct CutSceneContent {
  SpotContent at;
  float width = 0;  // across the road, metres
  float duration = 0;
  CameraPathContent camera;
};

// The level's starting cut-scene, shown before its first objective.
struct StartingCutSceneContent {
  float duration = 0;
  CameraPathContent camera;
};

struct LevelRoadsideContent {
  std::vector<FuelCanContent> fuelCans;
  std::vector<CoinBundleContent> coinBundles;
  std::vector<SpotContent> coins;        // only on a coin-collection level
  std::vector<SpotContent> checkpoints;  // markers that confirm the bus passed
  std::vector<CutSceneContent> cutScenes;

  bool empty() const {
    return fuelCans.empty() && coinBundles.empty() && coins.empty() && checkpoints.empty() &&
           cutScenes.empty();
  }
};

// Reads a level's `roadside` object. Throws engine::ContentError naming file, place and problem.
LevelRoadsideContent readRoadside(const engine::ContentNode& node);
// Reads a level's `startingCutscene` object.
StartingCutSceneContent readStartingCutScene(const engine::ContentNode& node);

// roadside.json: how each kind is built.
struct PickupLook {
  engine::Vec3 trigger{0, 0, 0};  // the volume the bus drives through, standing on the road
  engine::Visual::Shape shape = engine::Visual::Shape::Box;
  engine::Vec3 size{0, 0, 0};  // the body, floating `lift` metres over the road
  float lift = 0;
  engine::Color color{};
  float effectSeconds = 0;  // the sparkle shown when it is taken
};

struct CheckpointLook {
  engine::Vec3 trigger{0, 0, 0};
  engine::Vec3 post{0, 0, 0};  // one of the two posts at the road sides
  engine::Color color{};
  float delay = 0;  // seconds the confirmation stays
};

struct CutSceneLook {
  float height = 0;  // of the volume
  float depth = 0;   // along the road
  float fieldOfView = 0;
};

struct RoadsideCatalogue {
  PickupLook fuelCan;
  PickupLook coinBundle;
  PickupLook coin;
  CheckpointLook checkpoint;
  CutSceneLook cutScene;
};

RoadsideCatalogue loadRoadsideCatalogue(const std::filesystem::path& file);

// The checks that need the environment: every anchor exists and every item the bus drives through
// lies on the road. `at` is the level's place.
void checkRoadside(const LevelRoadsideContent& roadside,
                   const std::optional<StartingCutSceneContent>& starting,
                   const EnvironmentContent& env, const std::string& file, const std::string& at);

}  // namespace game
