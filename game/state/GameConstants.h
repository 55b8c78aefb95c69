#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace game {

// Names of the shared settings keys, the coin balance with its single change listener, and the
// three gameplay switches served by the remote configuration.
class GameConstants {
 public:
  static inline const std::string currentAvatar = "currentAvatar";
  static inline const std::string currentMode = "CurrentMode";
  static inline const std::string currentLevel = "CurrentLevel";
  static inline const std::string unlockedLevels = "UnlockedLevels";
  static inline const std::string busTextureLocked = "BusTextureLocked";
  static inline const std::string busTextureTrialOn = "BusTextureTrialOn";
  static inline const std::string busTextureSelected = "BusTextureSelected";
  static inline const std::string busTextureSelectedP = "BusTextureSelectedP";
  static inline const std::string busHornLocked = "BusHornLocked";
  static inline const std::string busHornTrialOn = "BusHornTrialOn";
  static inline const std::string busHornSelected = "BusHornSelected";
  static inline const std::string busHornSelectedP = "BusHornSelectedP";
  static inline const std::string busDecalLocked = "BusDecalLocked";
  static inline const std::string busDecalTrialOn = "BusDecalTrialOn";
  static inline const std::string busDecalSelected = "BusDecalSelected";
  static inline const std::string busDecalSelectedP = "BusDecalSelectedP";
  static inline const std::string totalCoins = "TotalCoins";

  // The customization families (0 texture, 1 horn, 2 decal), each with its "Locked", "TrialOn",
  // "Selected" and "SelectedP" texts in that order.
  static const std::array<std::array<std::string, 4>, 3>& customizationKeys();

  static int32_t coins;
  static engine::Callback<> coinUpdate;
  static bool showAdOnSkip;
  static bool ShowLessCoinsRV;
  static bool collisionText;

  // Reads the stored balance (default 0) into `coins` and returns it.
  static int32_t TotalCoins();
  // Stores the balance as given (no floor, no range check) and notifies the listener.
  static void TotalCoins(int32_t value);

  // Reads the three remote switches, each defaulting to false.
  static void assignRemoteValues();
};

}  // namespace game
