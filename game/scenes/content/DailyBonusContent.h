#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/rewards/Bonus.h"
#include "game/scenes/content/HudContent.h"
#include "game/scenes/content/SpriteNames.h"

namespace game {

// Stable paths of the daily bonus's widgets in menu.json.
namespace bonus {
inline constexpr const char* kOpenButton = "MainMenuCanvas/StartPanel/DailyBonusButton";
inline constexpr const char* kPanel = "MainMenuCanvas/DailyBonus";
inline constexpr const char* kDays = "MainMenuCanvas/DailyBonus/Days";
inline constexpr const char* kClose = "MainMenuCanvas/DailyBonus/CloseButton";
inline constexpr const char* kRewardDialog = "MainMenuCanvas/DailyBonus/RewardDialog";
inline constexpr const char* kRewardPicture = "MainMenuCanvas/DailyBonus/RewardDialog/Picture";
inline constexpr const char* kRewardText = "MainMenuCanvas/DailyBonus/RewardDialog/Text";
inline constexpr const char* kDouble = "MainMenuCanvas/DailyBonus/RewardDialog/DoubleButton";
inline constexpr const char* kRewardOk = "MainMenuCanvas/DailyBonus/RewardDialog/OkButton";
// The children of each day button (Days/Day1 ...), in this order: the claimed marker is child
// 4 and the marker of a claim not doubled child 5.
inline constexpr const char* kDayParts[] = {"Glow",   "Title",   "Icon",
                                            "Amount", "Claimed", "NotDoubled"};
}  // namespace bonus

struct BonusDayContent {
  BonusType type = BonusType::Coins;
  int coins = 0;
};

// How each day button looks.
struct BonusDayLook {
  engine::Vec2 size{140, 180};
  float spacing = 14;
  std::string sprite, glow, claimed, notDoubled;
  std::string coinsIcon, truckIcon;  // by the day's type; empty when no day has that type
  int titleFontSize = 24, amountFontSize = 28;
};

// content/daily-bonus.json: the table of days, the offered day's pulse, the look of the day
// buttons and the labels that show the days left.
struct DailyBonusContent {
  std::vector<BonusDayContent> days;
  float pulseScale = 1.1f, pulseSeconds = 0.3f;
  BonusDayLook look;
  std::vector<std::string> remainingDaysTexts;  // paths below the menu's canvas
  std::vector<SpriteMention> sprites;
};

// Reads the file and checks it against the menu's widgets (read from `menuFile`). Throws
// engine::ContentError (file, place, problem).
DailyBonusContent loadDailyBonus(const std::filesystem::path& file, const HudContent& menuWidgets,
                                 const std::filesystem::path& menuFile);

}  // namespace game
