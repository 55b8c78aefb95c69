/*
 * Loads the daily bonus table and proves that it fits the menu it will be shown in. The menu's
 * widgets are checked before the bonus file is opened, then the button look is read, then the
 * days, whose types decide which icons must be present. Sprite reads are all handed the one list
 * in the content. The labels for the days left are matched against the menu's text widgets last.
 */
#include "game/scenes/content/DailyBonusContent.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"
#include "game/scenes/content/MenuContent.h"

namespace game {

using engine::ContentNode;

namespace {

constexpr int kMaxCoins = 1000000;
constexpr int kMostDays = 31;

BonusType readType(const ContentNode& n) {
  const std::string type = n.text("type");
  if (type == "Coins") return BonusType::Coins;
  if (type == "Truck") return BonusType::Truck;
  n.field("type").fail("'" + type + "' is no bonus type (Coins, Truck)");
}

BonusDayLook readLook(const ContentNode& n, std::vector<SpriteMention>& sprites) {
  BonusDayLook l;
  l.size = readVec2(n, "size", 8, 1000);
  l.spacing = n.number("spacing", 0, 500);
  l.sprite = readSprite(n, "sprite", true, sprites);
  l.glow = readSprite(n, "glow", true, sprites);
  l.claimed = readSprite(n, "claimed", true, sprites);
  l.notDoubled = readSprite(n, "notDoubled", true, sprites);
  const ContentNode icons = n.child("icons");
  // The icons are read with false where the sprites above use true: one may be missing here, and
  // loadDailyBonus() complains only if a day needs it.
  l.coinsIcon = readSprite(icons, "Coins", false, sprites);
  l.truckIcon = readSprite(icons, "Truck", false, sprites);
  icons.finish();
  l.titleFontSize = n.integer("titleFontSize", 4, 400);
  l.amountFontSize = n.integer("amountFontSize", 4, 400);
  n.finish();
  return l;
}

}  // namespace

DailyBonusContent loadDailyBonus(const std::filesystem::path& file, const HudContent& menuWidgets,
                                 const std::filesystem::path& menuFile) {
  // A missing widget is a mistake in the menu, so the error names menuFile rather than the bonus
  // file.
  for (const char* path :
       {bonus::kOpenButton, bonus::kPanel, bonus::kDays, bonus::kClose, bonus::kRewardDialog,
        bonus::kRewardPicture, bonus::kRewardText, bonus::kDouble, bonus::kRewardOk})
    if (!menuWidgets.has(path))
      throw engine::ContentError(menuFile.string(), "/canvases",
                                 std::string("the daily bonus needs a widget at '") + path + "'");
  const ContentNode root = ContentNode::load(file);
  DailyBonusContent c;
  c.look = readLook(root.child("dayButton"), c.sprites);
  const auto days = root.items("days");
  // Both an empty table and one of 32 days or more are refused.
  if (days.empty() || days.size() > kMostDays)
    root.field("days").fail("needs 1 to " + std::to_string(kMostDays) + " days");
  for (const auto& n : days) {
    BonusDayContent d;
    d.type = readType(n);
    d.coins = n.integer("coins", 0, kMaxCoins);
    // An icon is demanded only for types that occur: a table of nothing but Coins days may leave
    // out the Truck icon. This needs the look to be read before the days.
    const std::string& icon = d.type == BonusType::Coins ? c.look.coinsIcon : c.look.truckIcon;
    if (icon.empty()) n.field("type").fail("'dayButton/icons' has no picture for this type");
    n.finish();
    c.days.push_back(d);
  }
  const ContentNode pulse = root.child("pulse");
  c.pulseScale = pulse.number("scale", 0.1f, 10);
  c.pulseSeconds = pulse.number("seconds", 0.01f, 10);
  pulse.finish();
  const auto labels = root.items("remainingDaysTexts");
  for (const auto& n : labels) {
    c.remainingDaysTexts.push_back(n.asText());
    // The file gives paths below the menu's canvas, so the canvas name is put in front for the
    // lookup. The content keeps the short form.
    const std::string path = std::string(menu::kCanvas) + "/" + c.remainingDaysTexts.back();
    const WidgetContent* w = menuWidgets.find(path);
    // The null test must come first, as the kind is read through the pointer.
    if (w == nullptr || w->kind != WidgetContent::Kind::Text)
      n.fail("names '" + c.remainingDaysTexts.back() + "', which is no text of menu.json");
  }
  root.finish();
  return c;
}

}  // namespace game
