#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/content/CargoContent.h"
#include "game/scenes/content/RoadContent.h"
#include "game/scenes/content/RoadsideContent.h"
#include "game/state/ModeTable.h"

namespace game {

// One leg: the objective and the stop that ends it.
struct LegContent {
  std::string objective;
  std::string objectiveSound;  // clip name; empty: none
  std::string stop;            // anchor name; empty: a leg with no destination (free modes)
  std::string zone;            // or: a drop or park zone of the level's cargo
  std::string couple;          // or: a trailer of the level's cargo, to be coupled
  bool isStart = false;
  bool isEnd = false;
  bool isFuel = false;
  bool isRefreshment = false;
  bool isParking = false;
  int passengers = 0;  // waiting at the stop
};

struct WeatherContent {
  bool wind = false;
  bool rain = false;
  bool alwaysOn = false;
  float delay = 0;  // seconds dry in each cycle
  float stay = 0;   // seconds into the cycle when the weather ends
};

// The rival bus of a race level.
struct RaceContent {
  int countDown = 0;
  int opponentBus = 0;  // bus index of the model it drives
  std::string opponentSpawn;
  std::vector<std::string> route;  // anchors it drives through; the last is beside the finish
  float opponentSpeed = 0;         // km/h it keeps
  std::string failPosition;        // anchor: where the player's bus goes when the rival wins
  float failCutsceneDuration = 0;
};

// A pickup spot of free drive or city tour and the drop spot it leads to.
struct PickupContent {
  std::string pickup;
  std::string drop;
  int passengers = 0;
};

// A toll booth across the road at an anchor: the bus is stopped there once and asked for a fee.
struct TollBoothContent {
  std::string anchor;
  float width = 0;           // across the road, metres
  float barrierSeconds = 0;  // length of the barrier's opening clip
};

struct LevelContent {
  std::string spawn;
  int cashEarned = 0;
  bool timeLimit = false;
  float totalTime = 0;
  bool lowFuel = false;
  float fuel = 0;
  int fuelLeg = 0;      // on a low-fuel level: the leg whose stop refuels
  bool wash = false;    // the level leads to the environment's wash station
  bool repair = false;  // it starts with a damaged engine and leads to the repair station
  int stationLeg = -1;  // on a wash or repair level: the leg whose destination is the station
  WeatherContent weather;
  bool prisoners = false;
  bool kids = false;
  bool brakesFail = false;
  bool speedLimit = false;
  bool trafficLights = false;
  bool coinCollection = false;  // the level counts the coins of `roadside`
  int radioStation = 0;
  std::optional<RaceContent> race;
  std::vector<LegContent> legs;
  std::vector<PickupContent> pickups;  // free drive and city tour only
  std::vector<TollBoothContent> tollBooths;
  LevelRoadContent road;          // check posts, pedestrians, traffic, fences, props
  LevelCargoContent cargo;        // trailers and drop and park zones
  LevelRoadsideContent roadside;  // pickups, coins, checkpoints, cut-scene volumes
  std::optional<StartingCutSceneContent> startingCutscene;
};

// The levels of one mode and the environment they are driven in.
struct ModeContent {
  int mode = 0;
  std::string environment;
  std::vector<LevelContent> levels;
  std::filesystem::path file;  // where it was read from, for later checks
};

// Reads one mode's level file by the rules of its entry in `table`; throws engine::ContentError
// naming file, place and problem. Checks each level on its own (the order of its stops, the
// passenger counts); what needs other files (the anchors, the seats of the buses, the clips)
// GameContent checks after every file is read.
ModeContent loadMode(const std::filesystem::path& file, const ModeTable& table);

}  // namespace game
