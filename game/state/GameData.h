#pragma once

#include "engine/core/Math.h"

namespace game {

// Typed accessors for the settings keys that carry a bus index or a mode number ("chapter").
class GameData {
 public:
  static void SetBusBodyColor(int bus, float r, float g, float b, float a);
  static engine::Color GetBusBodyColor(int bus);
  static void SetBusDecalColor(int bus, float r, float g, float b, float a);
  static engine::Color GetBusDecalColor(int bus);
  static void SetCurrentBus(int bus);
  static int GetCurrentBus();
  static void SetUnlockChapter(int mode);
  static int GetUnlockChapter(int mode);
  static void SetBusStatus(int bus);
  static int GetBusStatus(int bus);
  static void SetBusTrialStatus(int bus, int status);
  static int GetBusTrialStatus(int bus);
};

}  // namespace game
