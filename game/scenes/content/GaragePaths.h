#pragma once

namespace game::garage {

// Stable paths of the garage's upgrade widgets in menu.json (scripts and tests press and read
// them). Each stat row of the panel and each bar of the showroom is named after its stat.
inline constexpr const char* kUpgradeButton = "MainMenuCanvas/Showroom/UpgradeButton";
inline constexpr const char* kMaxLevel = "MainMenuCanvas/Showroom/MaxLevel";
inline constexpr const char* kStats = "MainMenuCanvas/Showroom/Stats";  // + "/" + stat + "/Fill"
inline constexpr const char* kUpgradeHint = "MainMenuCanvas/Showroom/UpgradeHint";
inline constexpr const char* kUpgradeArrow = "MainMenuCanvas/Showroom/UpgradeArrow";
inline constexpr const char* kUpgradePanel = "MainMenuCanvas/UpgradePanel";
inline constexpr const char* kUpgradeClose = "MainMenuCanvas/UpgradePanel/CloseButton";
inline constexpr const char* kUpgradeLessCoins = "MainMenuCanvas/UpgradePanel/LessCoins";
inline constexpr const char* kUpgradeLessCoinsOk = "MainMenuCanvas/UpgradePanel/LessCoins/OkButton";
// Below kUpgradePanel + "/" + stat.
inline constexpr const char* kRowButton = "Button";
inline constexpr const char* kRowCost = "Cost";
inline constexpr const char* kRowTiers = "Tiers";

inline constexpr const char* kStatNames[] = {"Acceleration", "Speed", "Handling"};

}  // namespace game::garage
