#include "game/state/ModeTable.h"

#include <utility>

#include "engine/core/Engine.h"

namespace game {

namespace {

using Kind = ModeUnlock::Kind;

// The shipped table, the same as content/modes.json (a test holds the two together). Components
// built without content, as in unit tests, play by it.
std::vector<ModeInfo> makeShipped() {
  std::vector<ModeInfo> t(6);
  ModeInfo& passenger = t[0];
  passenger.name = "passenger transport";
  passenger.levelCount = 20;
  passenger.levelName = "Level {n}";
  passenger.guidesLegs = passenger.startButtonWaits = passenger.showsTimer = true;
  passenger.environment = "Hillway_Day";
  passenger.routeSet = 1;
  passenger.events = {"PassengerTransportStart", "PassengerTransportRestart",
                      "PassengerTransportCompleted", "PassengerTransportFailed"};
  passenger.next = NextRule{18, false};
  passenger.progressUpTo = 18;
  passenger.asksForLicense = true;

  ModeInfo& parking = t[1];
  parking.name = "parking arena";
  parking.levelCount = 10;
  parking.levelName = "Level {n}";
  parking.unlock = {Kind::progress, 0, 5, 4, "Parking Mode Unlocked", 1, 1};
  parking.events = {"ParkingArenaStart", "ParkingArenaRestart", "ParkingArenaCompleted",
                    "ParkingArenaFailed"};
  parking.next = NextRule{8, false};
  parking.progressUpTo = 8;
  parking.oneParkingLeg = true;

  ModeInfo& freeDrive = t[2];
  freeDrive.name = "free drive";
  freeDrive.freeRoaming = true;
  freeDrive.levelCount = 1;
  freeDrive.levelName = "Hillway Tour";
  freeDrive.unlock.kind = Kind::timed;
  freeDrive.environment = "Hillway_Day";
  freeDrive.routeSet = 1;
  freeDrive.dropHidesRoutes = true;
  freeDrive.hidesDestinationImage = true;
  freeDrive.events = {"FreeToDriveStart", "FreeToDriveRestart", "", ""};

  ModeInfo& renewal = t[3];
  renewal.name = "license renewal";
  renewal.levelCount = 3;
  renewal.moreLevelsAllowed = true;
  renewal.environment = "Hillway_Day";
  renewal.routeSet = 1;
  renewal.events = {"LicenseRenewalStart", "", "", ""};
  renewal.oneParkingLeg = true;
  renewal.licenseRenewal = true;

  ModeInfo& city = t[4];
  city.name = "city mode";
  city.levelCount = 10;
  city.levelName = "Level {n}";
  city.guidesLegs = city.startButtonWaits = city.showsTimer = true;
  city.environment = "CityDayEnvironment";
  city.routeSet = 0;
  city.events = {"CityModeStart", "CityModeRestart", "CityModeCompleted", "CityModeFailed"};
  city.next = NextRule{8, true};
  city.progressUpTo = 18;

  ModeInfo& tour = t[5];
  tour.name = "city tour";
  tour.freeRoaming = true;
  tour.levelCount = 1;
  tour.levelName = "Free Mode";
  tour.unlock = {Kind::progress, 4, 5, 4, "Free Mode Unlocked", 2, std::nullopt};
  tour.environment = "CityDayEnvironment";
  tour.routeSet = 0;
  tour.events = {"CityTourStart", "CityTourRestart", "", ""};
  return t;
}

const ModeInfo kUnknownMode{};

}  // namespace

ModeTable::ModeTable(engine::Engine& /*engine*/) : modes_(shipped()) {}

ModeTable::ModeTable(std::vector<ModeInfo> modes) : modes_(std::move(modes)) {}

const std::vector<ModeInfo>& ModeTable::shipped() {
  static const std::vector<ModeInfo> table = makeShipped();
  return table;
}

const ModeInfo& ModeTable::operator[](int mode) const {
  return contains(mode) ? modes_[static_cast<size_t>(mode)] : kUnknownMode;
}

int ModeTable::licenseRenewalMode() const {
  for (int m = 0; m < count(); ++m)
    if (modes_[static_cast<size_t>(m)].licenseRenewal) return m;
  return -1;
}

int ModeTable::licenseAskingMode() const {
  for (int m = 0; m < count(); ++m)
    if (modes_[static_cast<size_t>(m)].asksForLicense) return m;
  return -1;
}

int ModeTable::announcedBy(int announcementId) const {
  for (int m = 0; m < count(); ++m) {
    const ModeUnlock& u = modes_[static_cast<size_t>(m)].unlock;
    if (u.kind == Kind::progress && u.announcementId == announcementId) return m;
  }
  return -1;
}

const ModeTable& modeTable() {
  return engine::Engine::current().service<ModeTable>();
}

}  // namespace game
