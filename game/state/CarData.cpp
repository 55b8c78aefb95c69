/*
 * Keeps upgrade numbers per bus in the settings store, under keys that join a text with the bus
 * index. The stat methods go through three file-local helpers that build the key alike, so a
 * setter, its getter and its presence test meet at the same entry.
 */
#include "game/state/CarData.h"

#include "engine/store/SettingsStore.h"
#include "game/state/Keys.h"

namespace game {

namespace {

void setValue(const char* stat, int carIndex, float val) {
  engine::settings().setFloat(key(stat, carIndex), val);
}
// An absent stat reads 0, just like a stored 0; only `has` tells them apart.
float value(const char* stat, int carIndex) {
  return engine::settings().getFloat(key(stat, carIndex), 0);
}
bool has(const char* stat, int carIndex) {
  return engine::settings().hasKey(key(stat, carIndex));
}

}  // namespace

void CarData::SetTier(const std::string& property, int carIndex, int val) {
  // The space is part of the key: "Speed" for bus 2 gives "Tier Speed2", apart from the stat
  // value's "Speed2".
  engine::settings().setInt(key("Tier ", property, carIndex), val);
}
int CarData::GetTier(const std::string& property, int carIndex) {
  return engine::settings().getInt(key("Tier ", property, carIndex), 0);
}

void CarData::SetAcceleration(int carIndex, float val) {
  setValue("Acceleration", carIndex, val);
}
float CarData::GetAcceleration(int carIndex) {
  return value("Acceleration", carIndex);
}
bool CarData::HasAcceleration(int carIndex) {
  return has("Acceleration", carIndex);
}
void CarData::SetSpeed(int carIndex, float val) {
  setValue("Speed", carIndex, val);
}
float CarData::GetSpeed(int carIndex) {
  return value("Speed", carIndex);
}
bool CarData::HasSpeed(int carIndex) {
  return has("Speed", carIndex);
}
void CarData::SetHandling(int carIndex, float val) {
  setValue("Handling", carIndex, val);
}
float CarData::GetHandling(int carIndex) {
  return value("Handling", carIndex);
}
bool CarData::HasHandling(int carIndex) {
  return has("Handling", carIndex);
}

}  // namespace game
