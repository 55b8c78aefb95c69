#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/menu/MainMenuModel.h"

namespace game {

// The menu's numbers and addresses (content/menu-setup.json).
struct MainMenuSettings {
  int get250Coins = 250;  // WatchGet250
  int addCoins = 200;     // WatchAddCoins
  int get100Coins = 100;  // WatchVideoToGet100Coins
  int cooldownMinutes = 1;
  float musicVolume = 0.5f;
  std::string storePage;      // RateUs
  std::string developerPage;  // MoreGames
};

// The main menu (scene 1): coins and driver name, the garage, the choice of mode and level, the
// rewarded offers that open levels, modes and coins, and the way into a level run.
class MainMenuController : public engine::Component {
 public:
  static engine::Handle<MainMenuController> instance;

  engine::Handle<MainMenuModel> mm;
  std::vector<engine::Handle<engine::Button>> buttons;
  MainMenuSettings settings;

  void wake() override;
  void start() override;

  // Buttons.
  void PlayButtonClicked();
  void ModeButtonClicked(int mode);
  void LevelButtonClicked(int level);
  void WatchLevelUnlock();
  // A rewarded advertisement opens a locked mode's card for this visit (the parking arena's and
  // city tour's trial buttons).
  void WatchVideoToTryMode(int mode);
  void WatchGet250();
  void WatchAddCoins();
  void WatchVideoToGet100Coins();
  void UpdateDriverName();
  void CloseProfile();
  void RateUs();
  void MoreGames();
  void Quit();

  // For the other screens.
  void ShowInterstitials();
  void CoinsUpdate();
  void RemoveLevelLocked();
  void EnterGameplay();
  void EnterCityGameplay() { EnterGameplay(); }

  // Rewards.
  void WatchedLevelUnlock();
  void TryMode(int mode);
  void WatchedGet250();
  void AddCoinsByAd();
  void Get100Coins();

 private:
  void openCard(int mode);
  void openEarnedCards();
  void ShowBanner();
  void ShowBigBanner();
  void attachButtonSound();
  void resumeCooldown();
  bool duplicate_ = false;
};

}  // namespace game
