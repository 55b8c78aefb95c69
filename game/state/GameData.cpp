/*
 * Maps bus and mode numbers to entries in the settings store and supplies what an absent entry
 * reads as. A colour is spread over four float entries, while ownership, trial and unlock states
 * are one integer each. Nothing is cached and no index is range-checked here.
 */
#include "game/state/GameData.h"

#include "engine/store/SettingsStore.h"
#include "game/state/Keys.h"

namespace game {
namespace {

void setColor(const char* prefix, int bus, float r, float g, float b, float a) {
  auto& s = engine::settings();
  const std::string p(prefix);
  // One entry per channel: prefix "Body_" and bus 2 give "Body_R2", "Body_G2", "Body_B2" and
  // "Body_A2".
  s.setFloat(key(p, "R", bus), r);
  s.setFloat(key(p, "G", bus), g);
  s.setFloat(key(p, "B", bus), b);
  s.setFloat(key(p, "A", bus), a);
}

engine::Color getColor(const char* prefix, int bus) {
  const auto& s = engine::settings();
  const std::string p(prefix);
  // Each channel defaults to 0 by itself, so a bus with no stored colour reads as all zeros, alpha
  // included.
  return {s.getFloat(key(p, "R", bus), 0), s.getFloat(key(p, "G", bus), 0),
          s.getFloat(key(p, "B", bus), 0), s.getFloat(key(p, "A", bus), 0)};
}

// Bus 0 comes with the game: owned and drivable without any stored flag.
int busDefault(int bus) {
  return bus == 0 ? 1 : 0;
}

}  // namespace

void GameData::SetBusBodyColor(int bus, float r, float g, float b, float a) {
  setColor("Body_", bus, r, g, b, a);
}
engine::Color GameData::GetBusBodyColor(int bus) {
  return getColor("Body_", bus);
}
void GameData::SetBusDecalColor(int bus, float r, float g, float b, float a) {
  setColor("Decal_", bus, r, g, b, a);
}
engine::Color GameData::GetBusDecalColor(int bus) {
  return getColor("Decal_", bus);
}

void GameData::SetCurrentBus(int bus) {
  engine::settings().setInt("Current_Bus", bus);
}
int GameData::GetCurrentBus() {
  return engine::settings().getInt("Current_Bus", 0);
}

// Can only unlock: it writes 1, and no method here writes 0 back.
void GameData::SetUnlockChapter(int mode) {
  engine::settings().setInt(key("ModeLockStatus", mode), 1);
}
int GameData::GetUnlockChapter(int mode) {
  // Mode 0 gets no special default, unlike bus 0, so it too reads 0 until unlocked.
  return engine::settings().getInt(key("ModeLockStatus", mode), 0);
}

void GameData::SetBusStatus(int bus) {
  engine::settings().setInt(key("BusID_", bus), 1);
}
int GameData::GetBusStatus(int bus) {
  return engine::settings().getInt(key("BusID_", bus), busDefault(bus));
}

void GameData::SetBusTrialStatus(int bus, int status) {
  engine::settings().setInt(key("TrialBusID_", bus), status);
}
int GameData::GetBusTrialStatus(int bus) {
  // The default covers an absent entry only: a status of 0 stored for bus 0 reads back as 0.
  return engine::settings().getInt(key("TrialBusID_", bus), busDefault(bus));
}

}  // namespace game
