#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/scenes/content/HudContent.h"
#include "game/state/ModeTable.h"

namespace game {

// Stable paths of the main menu's widgets in menu.json (scripts and tests press and read them).
namespace menu {
inline constexpr const char* kCanvas = "MainMenuCanvas";
inline constexpr const char* kStartPanel = "MainMenuCanvas/StartPanel";
inline constexpr const char* kPlay = "MainMenuCanvas/StartPanel/PlayButton";
inline constexpr const char* kProfileButton = "MainMenuCanvas/StartPanel/ProfileButton";
inline constexpr const char* kStartCoins = "MainMenuCanvas/StartPanel/CoinBox/Coins";
inline constexpr const char* kStartAvatar = "MainMenuCanvas/StartPanel/Avatar";
inline constexpr const char* kDriverName = "MainMenuCanvas/StartPanel/DriverName";
inline constexpr const char* kGet250 = "MainMenuCanvas/StartPanel/Get250Button";
inline constexpr const char* kGet250Lock = "MainMenuCanvas/StartPanel/Get250Lock";
inline constexpr const char* kGet250Countdown = "MainMenuCanvas/StartPanel/Get250Lock/Countdown";
inline constexpr const char* kGet250CountdownText =
    "MainMenuCanvas/StartPanel/Get250Lock/Countdown/Text";
inline constexpr const char* kAddCoins = "MainMenuCanvas/StartPanel/AddCoinsButton";
inline constexpr const char* kGet100 = "MainMenuCanvas/StartPanel/Get100Button";
inline constexpr const char* kRate = "MainMenuCanvas/StartPanel/RateButton";
inline constexpr const char* kMoreGames = "MainMenuCanvas/StartPanel/MoreGamesButton";
inline constexpr const char* kQuit = "MainMenuCanvas/StartPanel/QuitButton";
inline constexpr const char* kSettingsButton = "MainMenuCanvas/StartPanel/SettingsButton";
inline constexpr const char* kSettings = "MainMenuCanvas/Settings";
inline constexpr const char* kSettingsBack = "MainMenuCanvas/Settings/BackButton";
inline constexpr const char* kStartCrossPromo = "MainMenuCanvas/StartPanel/CrossPromoIcon";
inline constexpr const char* kInstall = "MainMenuCanvas/StartPanel/CrossPromoIcon/InstallButton";
inline constexpr const char* kNativeAd = "MainMenuCanvas/StartPanel/NativeAd";

inline constexpr const char* kShowroom = "MainMenuCanvas/Showroom";
inline constexpr const char* kShowroomCoins = "MainMenuCanvas/Showroom/CoinBox/Coins";
inline constexpr const char* kBusName = "MainMenuCanvas/Showroom/BusName";
inline constexpr const char* kBusNameText = "MainMenuCanvas/Showroom/BusName/Text";
inline constexpr const char* kPrice = "MainMenuCanvas/Showroom/Price";
inline constexpr const char* kPriceText = "MainMenuCanvas/Showroom/Price/Text";
inline constexpr const char* kLockIcon = "MainMenuCanvas/Showroom/LockIcon";
inline constexpr const char* kLeft = "MainMenuCanvas/Showroom/LeftButton";
inline constexpr const char* kRight = "MainMenuCanvas/Showroom/RightButton";
inline constexpr const char* kBuy = "MainMenuCanvas/Showroom/BuyButton";
inline constexpr const char* kTry = "MainMenuCanvas/Showroom/TryButton";
inline constexpr const char* kSelect = "MainMenuCanvas/Showroom/SelectButton";
inline constexpr const char* kModes = "MainMenuCanvas/Showroom/ModesButton";
inline constexpr const char* kShowroomBack = "MainMenuCanvas/Showroom/BackButton";
inline constexpr const char* kBayOverlay = "MainMenuCanvas/Showroom/BayOverlay";
inline constexpr const char* kLessCoins = "MainMenuCanvas/Showroom/LessCoins";
inline constexpr const char* kLessCoinsOk = "MainMenuCanvas/Showroom/LessCoins/OkButton";

inline constexpr const char* kModeSelection = "MainMenuCanvas/ModeSelection";
inline constexpr const char* kModesBack = "MainMenuCanvas/ModeSelection/BackButton";
inline constexpr const char* kModesCrossPromo = "MainMenuCanvas/ModeSelection/CrossPromoIcon";

inline constexpr const char* kProfilePanel = "MainMenuCanvas/ProfilePanel";
inline constexpr const char* kProfileAvatar = "MainMenuCanvas/ProfilePanel/Avatar";
inline constexpr const char* kProfileName = "MainMenuCanvas/ProfilePanel/Name";
inline constexpr const char* kNameField = "MainMenuCanvas/ProfilePanel/NameField";
inline constexpr const char* kNameFieldText = "MainMenuCanvas/ProfilePanel/NameField/Text";
inline constexpr const char* kAvatars = "MainMenuCanvas/ProfilePanel/Avatars";
inline constexpr const char* kProfileSave = "MainMenuCanvas/ProfilePanel/SaveButton";

inline constexpr const char* kFailedAd = "MainMenuCanvas/FailedAdPopup";
inline constexpr const char* kFailedAdOk = "MainMenuCanvas/FailedAdPopup/OkButton";
inline constexpr const char* kLoading = "MainMenuCanvas/Loading";

// Below a level panel (a top widget of the canvas named in menu-setup.json).
inline constexpr const char* kLevelGrid = "Grid";
inline constexpr const char* kUnlockNext = "UnlockNextButton";
inline constexpr const char* kLevelsBack = "BackButton";
}  // namespace menu

// A locked card's countdown (free drive) or the coin offer's cooldown.
struct TimedUnlockContent {
  std::string timeKey;
  std::string unlockKey;
  int minutes = 10;
  std::string text;
  std::string label;  // the countdown's label, a path below the canvas (cards only)
};

struct ModeCardContent {
  int mode = 0;
  std::string card;   // path below the canvas
  std::string trial;  // a rewarded trial button inside its lock; or none
  std::optional<TimedUnlockContent> timedUnlock;
  std::string place;  // in menu-setup.json, for messages
};

struct LevelPanelContent {
  int mode = 0;
  std::string panel;  // a top widget of the canvas
  std::string place;  // in menu-setup.json, for messages
};

struct LevelEntryContent {
  int columns = 5;
  engine::Vec2 size{150, 90};
  engine::Vec2 spacing{24, 18};
  std::string sprite;
  std::vector<std::string> markers;  // locked, next-level, cleared
  int fontSize = 36;
};

struct GarageContent {
  float baySpacing = 9;
  // Each bus stands on its bay turned by this yaw (degrees): the camera looks along +z.
  float busYaw = 0;
  engine::Vec3 cameraOffset{0, 3, -11};
  float cameraPitch = 10;
  float cameraMoveSeconds = 0.5f;
  engine::Vec3 roomSize{40, 8, 16};
  engine::Color floorColor{}, wallColor{}, bayColor{}, lightColor{};
  std::string unlockedMaterial, lockedMaterial;
  engine::Color openColor{}, lockedColor{};
};

// The garage's stat upgrades: the first-time hint, the style (one button for all three stats or
// a panel with one per stat), the one-click upgrade's sound and the pictures of a step's box
// before and after it is bought.
struct UpgradesContent {
  bool tutorial = false;
  bool oneClick = false;
  std::string sound;
  std::string tierOff, tierOn;
};

// content/menu-setup.json: the menu's numbers, texts and wiring beside its widgets.
struct MenuSetup {
  float musicVolume = 0.5f;
  std::string buySound;
  int get250Coins = 250, addCoins = 200, get100Coins = 100;
  TimedUnlockContent coinCooldown;
  std::vector<ModeCardContent> modeCards;
  std::vector<LevelPanelContent> levelPanels;
  LevelEntryContent levelEntry;
  int nameLimit = 14;
  std::vector<std::string> avatars;
  std::string avatarsPlace;
  std::string storePage, developerPage;
  GarageContent garage;
  UpgradesContent upgrades;
  std::vector<SpriteMention> sprites;
};

struct MenuContent {
  HudContent widgets;  // menu.json, the widget format of hud.json
  MenuSetup setup;     // menu-setup.json
};

// Reads content/menu.json and content/menu-setup.json and checks them against each other: every
// path the menu wires exists, every card and level panel names a mode of the table once, a level
// panel's mode has numbered levels. Throws engine::ContentError (file, place, problem).
MenuContent loadMenu(const std::filesystem::path& dir, const ModeTable& modes);

}  // namespace game
