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

// The customization: the showroom's button, the chooser of screens, one screen per kind (in
// kind order: textures, horns, decals), each with its items Item0 ... (each with its own
// SelectButton and BuyButton) and these parts.
inline constexpr const char* kCustomizeButton = "MainMenuCanvas/Showroom/CustomizeButton";
inline constexpr const char* kCustomization = "MainMenuCanvas/Customization";
inline constexpr const char* kCustomizationBack = "MainMenuCanvas/Customization/BackButton";
inline constexpr const char* kKindScreens[] = {"MainMenuCanvas/Textures", "MainMenuCanvas/Horns",
                                               "MainMenuCanvas/Decals"};
inline constexpr const char* kKindOpeners[] = {"MainMenuCanvas/Customization/TexturesButton",
                                               "MainMenuCanvas/Customization/HornsButton",
                                               "MainMenuCanvas/Customization/DecalsButton"};
inline constexpr const char* kScreenParts[] = {
    "Price",       "Price/Text",     "BuyButton",
    "WatchButton", "SelectButton",   "CoinsButton",
    "BackButton",  "NotEnoughCoins", "NotEnoughCoins/OkButton",
    "LeftButton",  "RightButton"};

// The paint shop's panels (body, decals), opened from the chooser; each holds Palette, Marker,
// Swatch, Hint, NotEnoughCash, PaintButton, WatchButton and BackButton.
inline constexpr const char* kPaintPanels[] = {"MainMenuCanvas/PaintBody",
                                               "MainMenuCanvas/PaintDecal"};
inline constexpr const char* kPaintOpeners[] = {"MainMenuCanvas/Customization/PaintBodyButton",
                                                "MainMenuCanvas/Customization/PaintDecalButton"};
inline constexpr const char* kPaintParts[] = {"Palette",     "Marker",        "Swatch",
                                              "Hint",        "NotEnoughCash", "PaintButton",
                                              "WatchButton", "BackButton"};

}  // namespace game::garage
