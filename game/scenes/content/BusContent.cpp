/*
 * Reads bus definitions and holds them to numeric ranges and to rules that tie one value to
 * another. loadBuses walks the list and readBus fills one bus, handing child nodes to a small
 * reader for each part. The order inside readBus matters: the upgrade tiers are compared with
 * vehicle values, and the door with the body, so those must be read first. A problem is reported
 * through fail on the node or field concerned. Seats are kept as a compact layout, which
 * positions() expands into points on request.
 */
#include "game/scenes/content/BusContent.h"

#include <cmath>

#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"
#include "game/scenes/content/ModelNames.h"

namespace game {

using engine::ContentNode;

// Fills row by row, and the last row may stay partly empty. With 4 columns and 10 seats the rows
// hold 4, 4 and 2; seat 9 gets column 1 and row 2, so its z is firstRowZ plus two pitches.
std::vector<engine::Vec3> SeatLayoutContent::positions() const {
  std::vector<engine::Vec3> out;
  for (int i = 0; i < count; ++i) {
    // columns must not be empty, as the remainder and the division below would divide by zero;
    // readSeats refuses such a layout.
    const size_t column = static_cast<size_t>(i) % columns.size();
    const int row = i / static_cast<int>(columns.size());
    out.push_back({columns[column], height, firstRowZ + rowPitch * static_cast<float>(row)});
  }
  return out;
}

namespace {

constexpr float kBusExtent = 20.0f;  // metres from the bus origin any part may lie

BoxContent readBox(const ContentNode& n) {
  BoxContent b{readVec3(n, "position", -kBusExtent, kBusExtent), readVec3(n, "size", 0.01f, 40)};
  n.finish();
  return b;
}

// Each coordinate is limited separately, so the allowed space is a cube around the bus origin and
// not a sphere: (20, 0, 20) passes. Two waypoints are the least that give a start and an end.
std::vector<engine::Vec3> readPath(const ContentNode& n, std::string_view key) {
  std::vector<engine::Vec3> out;
  for (const auto& p : n.items(key)) {
    engine::Vec3 v = p.asVec3();
    for (int k = 0; k < 3; ++k)
      if (v[k] < -kBusExtent || v[k] > kBusExtent) p.fail("lies too far from the bus");
    out.push_back(v);
  }
  if (out.size() < 2) n.fail("'" + std::string(key) + "' needs at least 2 waypoints");
  return out;
}

// A stat in the vehicle controller's own units, starting from the bus's own setting `own`, so
// that the first placing changes nothing and every step adds.
TierContent readTier(const ContentNode& n, float own, const char* ownName) {
  constexpr int kMaxStat = 100000;
  TierContent t;
  t.min = n.integer("min", 0, kMaxStat);
  // Starting one above min keeps the range from being empty, whatever min is.
  t.max = n.integer("max", t.min + 1, kMaxStat);
  t.value = n.number("value", static_cast<float>(t.min), static_cast<float>(t.max));
  // The comparison is exact, so the file has to state the same number twice: an engineTorque of
  // 1200 asks for an acceleration value of 1200, within min and max. Retuning a vehicle therefore
  // means editing its tiers too.
  if (t.value != own)
    n.field("value").fail("should be the vehicle's " + std::string(ownName) + " (" +
                          std::to_string(static_cast<int>(own)) + ")");
  // A step has to raise the stat by at least 1 but may cost 0 coins.
  for (const auto& s : n.items("steps")) {
    t.steps.push_back({s.integer("increase", 1, kMaxStat), s.integer("coins", 0, 10000000)});
    s.finish();
  }
  if (t.steps.empty()) n.fail("'steps' needs at least one upgrade step");
  n.finish();
  return t;
}

void readVehicle(const ContentNode& n, engine::VehicleSettings& v) {
  v.mass = n.number("mass", 500, 60000);
  v.centerOfMass = readVec3(n, "centerOfMass", -kBusExtent, kBusExtent);
  v.maxEngineTorque = n.number("engineTorque", 100, 100000);
  v.maxBrakeTorque = n.number("brakeTorque", 100, 100000);
  v.handbrakeTorque = n.number("handbrakeTorque", 100, 100000);
  v.maxSpeed = n.number("maxSpeed", 10, 200);
  v.reverseMaxSpeed = n.number("reverseMaxSpeed", 1, 60);
  v.maxSteerAngle = n.number("maxSteerAngle", 5, 60);
  // The upper limit is the angle read just above, so the two lines cannot swap. With a
  // maxSteerAngle of 35, this one must lie from 1 to 35.
  v.highSpeedSteerAngle = n.number("highSpeedSteerAngle", 1, v.maxSteerAngle);
  v.highSpeedSteerAngleAtSpeed = n.number("highSpeedSteerAngleAtSpeed", 10, 200);
  v.steerSpeed = n.number("steerSpeed", 10, 1000);
  v.fuelCapacity = n.number("fuelCapacity", 1, 1000);
  v.fuelPerSecond = n.number("fuelPerSecond", 0, 10);
  v.idleFuelPerSecond = n.number("idleFuelPerSecond", 0, 10);
  // Drops whatever wheels the settings already hold, so the file's list replaces them instead of
  // being appended. The gears are treated the same way.
  v.wheels.clear();
  for (const auto& w : n.items("wheels"))
    v.wheels.push_back(readWheel(w));
  // Three is the smallest number of contact points that can hold a body level.
  if (v.wheels.size() < 3) n.fail("'wheels' needs at least 3 wheels");
  v.suspension = readSuspension(n.child("suspension"));
  v.gears.clear();
  for (const auto& g : n.items("gears")) {
    // The high upper limit allows a last gear whose shift speed lies far above the 200 that
    // maxSpeed can reach.
    v.gears.push_back({g.number("ratio", 0.1f, 20), g.number("upshiftSpeed", 1, 1e9f)});
    g.finish();
  }
  if (v.gears.empty()) n.fail("'gears' needs at least one gear");
  n.finish();
  // Runs when wheels, suspension and gears are all filled in, because it judges the settings as a
  // whole. Just the first problem is reported, so fixing it may bring up the next.
  const auto problems = v.problems();
  if (!problems.empty()) n.fail(problems.front());
}

engine::ChaseCameraSettings readCamera(const ContentNode& n) {
  engine::ChaseCameraSettings c;
  c.distance = n.number("distance", 1, 100);
  c.height = n.number("height", 0, 50);
  c.lookHeight = n.number("lookHeight", 0, 20);
  c.fieldOfView = n.number("fieldOfView", 20, 120);
  c.followSharpness = n.number("followSharpness", 0.1f, 100);
  n.finish();
  return c;
}

SeatLayoutContent readSeats(const ContentNode& n) {
  SeatLayoutContent s;
  s.count = n.integer("count", 1, 80);
  s.firstRowZ = n.number("firstRowZ", -kBusExtent, kBusExtent);
  // A negative pitch is allowed and sets the rows toward lower z: from 4 with a pitch of -0.8 they
  // stand at 4, 3.2 and 2.4.
  s.rowPitch = n.number("rowPitch", -5, 5);
  for (const auto& c : n.items("columns"))
    s.columns.push_back(c.asNumber(-5, 5));
  // positions() divides by the number of columns and relies on this check.
  if (s.columns.empty()) n.fail("'columns' needs at least one seat column");
  s.height = n.number("height", 0, 10);
  n.finish();
  return s;
}

DoorContent readDoor(const ContentNode& n) {
  DoorContent d;
  d.position = readVec3(n, "position", -kBusExtent, kBusExtent);
  d.size = readVec3(n, "size", 0.01f, 10);
  d.openX = n.number("openX", -kBusExtent, kBusExtent);
  d.openZ = n.number("openZ", -kBusExtent, kBusExtent);
  n.finish();
  return d;
}

BusContent readBus(const ContentNode& n, const std::filesystem::path& models) {
  BusContent b;
  b.name = readName(n, "name");
  b.model = readModel(n, "model", models, {"Body", "Wheel", "Door", "SteeringWheel"});
  b.steeringWheelRatio = n.number("steeringWheelRatio", 1, 40);
  b.price = n.integer("price", 0, 100000000);
  b.bodyColor = n.color("bodyColor");
  b.decalColor = n.color("decalColor");
  const ContentNode body = n.child("body");
  b.body = {readVec3(body, "center", -kBusExtent, kBusExtent), readVec3(body, "size", 0.5f, 30)};
  body.finish();
  readVehicle(n.child("vehicle"), b.vehicle);
  // The camera has its own node in the file but is stored in the vehicle settings, which
  // readVehicle leaves untouched in this respect.
  b.vehicle.camera = readCamera(n.child("camera"));
  b.seats = readSeats(n.child("seats"));
  b.door = readDoor(n.child("door"));
  // Both values are distances from the centre line, so the check works for a door on either side.
  // A body 2.5 wide at x 0 has its side at 1.25; a door at x -1.2 and 0.2 thick has its face at
  // 1.3, which leaves 0.05 to compare with kDoorStandOut. For a body off centre, the farther side
  // counts.
  const float side = std::abs(b.body.position.x) + b.body.size.x / 2;
  const float doorFace = std::abs(b.door.position.x) + b.door.size.x / 2;
  if (doorFace < side + kDoorStandOut)
    n.child("door")
        .field("position")
        .fail("the door's outer face (x " + std::to_string(doorFace) + ") must stand at least " +
              std::to_string(kDoorStandOut) + " out of the body's side (x " + std::to_string(side) +
              "), or the two flicker through each other");
  b.boardingPath = readPath(n, "boardingPath");
  b.alightingPath = readPath(n, "alightingPath");
  b.boardingTrigger = readBox(n.child("boardingTrigger"));
  b.alightingTrigger = readBox(n.child("alightingTrigger"));
  // Needs b.vehicle to be filled already: acceleration starts from the engine torque, speed from
  // the top speed and handling from the steering angle at high speed.
  const ContentNode tiers = n.child("tiers");
  b.acceleration = readTier(tiers.child("acceleration"), b.vehicle.maxEngineTorque, "engineTorque");
  b.speed = readTier(tiers.child("speed"), b.vehicle.maxSpeed, "maxSpeed");
  b.handling =
      readTier(tiers.child("handling"), b.vehicle.highSpeedSteerAngle, "highSpeedSteerAngle");
  tiers.finish();
  n.finish();
  return b;
}

}  // namespace

// The four flags are independent of each other, so one wheel may steer, drive and brake at once.
engine::WheelSettings readWheel(const ContentNode& n) {
  engine::WheelSettings w;
  w.position = readVec3(n, "position", -kBusExtent, kBusExtent);
  w.radius = n.number("radius", 0.1f, 2);
  w.steers = n.flag("steers");
  w.drives = n.flag("drives");
  w.brakes = n.flag("brakes");
  w.handbrake = n.flag("handbrake");
  n.finish();
  return w;
}

// Length, travel and stiffness must be above zero, while either damping may be 0.
engine::SuspensionSettings readSuspension(const ContentNode& n) {
  engine::SuspensionSettings s;
  s.restLength = n.number("restLength", 0.05f, 2);
  s.maxTravel = n.number("maxTravel", 0.01f, 2);
  s.stiffness = n.number("stiffness", 1, 500);
  s.compressionDamping = n.number("compressionDamping", 0, 50);
  s.relaxationDamping = n.number("relaxationDamping", 0, 50);
  s.frictionSlip = n.number("frictionSlip", 0.1f, 20);
  s.rollInfluence = n.number("rollInfluence", 0, 1);
  n.finish();
  return s;
}

// Keeps the order of the file, which matters elsewhere: buildUpgrades matches showroom items to
// buses by index. The models folder is derived from the path of this file, so the two have to move
// together.
std::vector<BusContent> loadBuses(const std::filesystem::path& file) {
  const ContentNode root = ContentNode::load(file);
  std::vector<BusContent> buses;
  for (const auto& b : root.items("buses"))
    buses.push_back(readBus(b, modelsFolderOf(file)));
  if (buses.empty()) root.fail("'buses' needs at least one bus");
  root.finish();
  return buses;
}

}  // namespace game
