#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentNode.h"
#include "engine/core/Math.h"
#include "engine/vehicle/VehicleSettings.h"

namespace game {

// One upgrade step of a stat: what it adds and what it costs.
struct UpgradeStepContent {
  int increase = 0;
  int coins = 0;
};

// One upgradable stat of a bus (acceleration, speed or handling).
struct TierContent {
  float value = 0;
  int min = 0;
  int max = 0;
  std::vector<UpgradeStepContent> steps;
};

// A passenger's way into or out of the bus, and the trigger volume at its end; bus-local.
struct BoxContent {
  engine::Vec3 position{0, 0, 0};
  engine::Vec3 size{1, 1, 1};
};

struct SeatLayoutContent {
  int count = 0;
  float firstRowZ = 0;
  float rowPitch = 0;  // metres from one row to the next along z (negative: towards the rear)
  std::vector<float> columns;
  float height = 0;
  // Bus-local seat positions, row by row, left to right.
  std::vector<engine::Vec3> positions() const;
};

struct DoorContent {
  engine::Vec3 position{0, 0, 0};
  engine::Vec3 size{0.1f, 2, 1};
  float openX = 0;
  float openZ = 0;
};

// The decals every bus carries, one shown at a time (the customization's decal kind).
inline constexpr size_t kBusDecals = 4;
// How far the side decals stand out of the body, and how far at least a door panel's outer face
// must: faces closer than that share the depth buffer's steps and flicker through each other.
inline constexpr float kDecalLift = 0.01f;
inline constexpr float kDoorStandOut = 0.03f;

// A bus of the garage and the gameplay scene; the index in the list is the bus index.
struct BusContent {
  std::string name;
  std::string model;              // the model file (nodes "Body", "Wheel", "Door", "SteeringWheel")
  float steeringWheelRatio = 10;  // the cab's wheel turns this many times the road wheels
  int price = 0;
  engine::Color bodyColor{};
  engine::Color decalColor{};
  BoxContent body;                  // chassis box, bus-local
  engine::VehicleSettings vehicle;  // camera settings included
  SeatLayoutContent seats;
  DoorContent door;
  std::vector<engine::Vec3> boardingPath;
  std::vector<engine::Vec3> alightingPath;
  BoxContent boardingTrigger;
  BoxContent alightingTrigger;
  TierContent acceleration;
  TierContent speed;
  TierContent handling;
};

// Reads content/buses.json; throws engine::ContentError naming file, place and problem.
std::vector<BusContent> loadBuses(const std::filesystem::path& file);

// A wheel and a suspension record, as buses and trailers give them.
engine::WheelSettings readWheel(const engine::ContentNode& n);
engine::SuspensionSettings readSuspension(const engine::ContentNode& n);

}  // namespace game
