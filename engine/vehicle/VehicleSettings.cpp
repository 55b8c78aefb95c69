/*
 * Checks vehicle, trailer and coupling records and returns one line of text per problem. The
 * checks do not stop at the first failure, so a bad record can be put right in one go. Trailer and
 * VehicleController refuse to run on a record with problems, and their step code relies on that.
 */
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

namespace {

// Shared by buses and trailers; it appends to `out`, after what the caller has found. The form !(x
// > 0) also rejects NaN, which x <= 0 would let through. The radius matters because
// WheelSet::setBrakes divides by it.
void checkWheels(const std::vector<WheelSettings>& wheels, const SuspensionSettings& s,
                 std::vector<std::string>& out) {
  if (wheels.empty()) out.emplace_back("wheels: at least one wheel is needed");
  for (size_t i = 0; i < wheels.size(); ++i)
    if (!(wheels[i].radius > 0))
      out.push_back("wheels[" + std::to_string(i) + "].radius: must be above 0");
  if (!(s.restLength > 0)) out.emplace_back("suspension.restLength: must be above 0");
  if (!(s.stiffness > 0)) out.emplace_back("suspension.stiffness: must be above 0");
  if (!(s.frictionSlip > 0)) out.emplace_back("suspension.frictionSlip: must be above 0");
}

}  // namespace

std::vector<std::string> VehicleSettings::problems() const {
  std::vector<std::string> out;
  if (!(mass > 0)) out.emplace_back("mass: must be above 0");
  checkWheels(wheels, suspension, out);
  bool drives = false;
  for (const WheelSettings& w : wheels)
    drives = drives || w.drives;
  // Skipped without wheels, since checkWheels has already reported that.
  if (!wheels.empty() && !drives) out.emplace_back("wheels: no wheel drives");
  if (gears.empty()) out.emplace_back("gears: at least one gear is needed");
  if (!(maxSpeed > 0)) out.emplace_back("maxSpeed: must be above 0");
  if (!(speedLimiterBand > 0)) out.emplace_back("speedLimiterBand: must be above 0");
  if (maxEngineTorque < 0) out.emplace_back("maxEngineTorque: must not be negative");
  if (maxBrakeTorque < 0) out.emplace_back("maxBrakeTorque: must not be negative");
  if (!(fuelCapacity > 0)) out.emplace_back("fuelCapacity: must be above 0");
  if (fuelPerSecond < 0 || idleFuelPerSecond < 0)
    out.emplace_back("fuelPerSecond, idleFuelPerSecond: must not be negative");
  if (!(steerSpeed > 0)) out.emplace_back("steerSpeed: must be above 0");
  return out;
}

std::vector<std::string> TrailerSettings::problems() const {
  std::vector<std::string> out;
  if (!(mass > 0)) out.emplace_back("mass: must be above 0");
  checkWheels(wheels, suspension, out);
  if (parkingBrakeTorque < 0) out.emplace_back("parkingBrakeTorque: must not be negative");
  return out;
}

std::vector<std::string> CouplingSettings::problems() const {
  std::vector<std::string> out;
  if (!(coupleDistance > 0)) out.emplace_back("coupleDistance: must be above 0");
  // A shorter distance would let a pair count as parted while still close enough to couple. Equal
  // distances pass.
  if (recoupleDistance < coupleDistance)
    out.emplace_back("recoupleDistance: must be at least coupleDistance");
  return out;
}

}  // namespace engine
