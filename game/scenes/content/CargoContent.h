#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentNode.h"
#include "engine/core/Math.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/scenes/content/RoadContent.h"

namespace game {

// How cargo trailers, their park spots and the drop and park zones look and behave
// (cargo.json).
struct CargoLook {
  // Trailer.
  engine::Vec3 trailerBody{2.5f, 3, 9};  // the box, standing on the ground
  engine::Color trailerColor{};
  std::string trailerModel;               // the model file drawn in the box
  engine::Vec3 trailerHitch{0, 0.4f, 5};  // its coupling point, trailer-local
  engine::TrailerSettings trailer;
  float resetSeconds = 15;  // from the detach to the trailer's return to its park spot
  // Park spot and the coupling zone ahead of the trailer.
  engine::Vec3 couplingZone{4, 4, 4};  // trigger size
  float couplingAhead = 11;            // metres from the trailer's origin to the zone's centre
  float lineUpAhead = 14;  // metres from the zone's centre on to where a bus lines up to back in
  float cutsceneSeconds = 2;
  float cutsceneHold = 0.5f;
  engine::Vec3 cutsceneCamera{10, 6, 0};  // zone-local place of the cut-scene camera
  engine::Color parkSpotColor{};
  engine::Vec3 parkSpotSize{4, 0, 12};
  // Drop and park zones.
  engine::Vec3 zoneSize{14, 4, 24};
  engine::Color zoneColor{};
  float dropAmplitude = 0.02f;   // ring fill per physics step and collider inside
  float parkAmplitude = 0.004f;  // the same for a park zone, which the bus drives well into
  // The marker over a zone.
  engine::Vec3 markerSize{1, 1, 1};
  float markerHeight = 6;
  engine::Color markerColor{};
};

// A level's trailers and zones.
struct TrailerContent {
  std::string name;
  SpotContent at;
  int rewardCoins = 0;
  std::string zone;  // the drop zone it is taken to; empty: none (a coupling that ends a level)
};
struct ZoneContent {
  std::string name;
  SpotContent at;
  bool isPark = false;
};
struct LevelCargoContent {
  std::vector<TrailerContent> trailers;
  std::vector<ZoneContent> zones;
  bool empty() const { return trailers.empty() && zones.empty(); }
  const ZoneContent* zone(const std::string& name) const;
  const TrailerContent* trailer(const std::string& name) const;
};

// Throws engine::ContentError (file, place, problem).
CargoLook loadCargoLook(const std::filesystem::path& file);
// A level's "cargo" object; every trailer goes to one of its drop zones.
LevelCargoContent readLevelCargo(const engine::ContentNode& n);

}  // namespace game
