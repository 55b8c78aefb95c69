#pragma once

#include <string>

namespace game {

// The stored upgrade state of every bus: the steps bought per stat ("Tier " + stat + bus) and
// the stat values ("Acceleration" + bus, "Speed" + bus, "Handling" + bus).
class CarData {
 public:
  static void SetTier(const std::string& property, int carIndex, int val);
  static int GetTier(const std::string& property, int carIndex);

  static void SetAcceleration(int carIndex, float val);
  static float GetAcceleration(int carIndex);
  static bool HasAcceleration(int carIndex);
  static void SetSpeed(int carIndex, float val);
  static float GetSpeed(int carIndex);
  static bool HasSpeed(int carIndex);
  static void SetHandling(int carIndex, float val);
  static float GetHandling(int carIndex);
  static bool HasHandling(int carIndex);
};

}  // namespace game
