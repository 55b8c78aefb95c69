/*
 * Sets up the daily bonus in two stages. addBonusDays appends a button for each day to the HUD's
 * content, which has to happen before the tree is built from it; buildDailyBonus then finds those
 * buttons by the same names and hands them to the DailyBonus component. It also creates the time
 * and reminder objects and subscribes the panel's buttons. Presses reach the component through a
 * handle, so they do nothing once it is gone.
 */
#include "game/scenes/DailyBonusBuilder.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/DailyNotification.h"
#include "game/rewards/TimeManagement.h"

namespace game {

namespace {

// The shared base of a day's pictures and texts; the caller adds the sprite or the text.
WidgetContent part(const char* name, WidgetContent::Kind kind, engine::Vec2 anchor,
                   engine::Vec2 size) {
  WidgetContent w;
  w.name = name;
  w.kind = kind;
  w.anchor = anchor;
  w.size = size;
  w.catchesClicks = false;  // the day's button takes the press
  return w;
}

// Describes one day's button as content only; no object is made here. `index` counts from 0, while
// the name and the title count from 1.
WidgetContent dayButton(const BonusDayLook& look, const BonusDayContent& day, int index,
                        int count) {
  WidgetContent b;
  b.name = "Day" + std::to_string(index + 1);
  b.kind = WidgetContent::Kind::Button;
  const float pitch = look.size.x + look.spacing;
  // Centres the row on x = 0: with 7 days, a width of 100 and a spacing of 20 the pitch is 120, so
  // the first stands at -360, the fourth at 0 and the last at 360.
  b.position = {(static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * pitch, 0};
  b.size = look.size;
  b.sprite = look.sprite;
  const engine::Vec2 s = look.size;
  using Kind = WidgetContent::Kind;
  WidgetContent glow = part(bonus::kDayParts[0], Kind::Image, {0.5f, 0.55f}, {s.x, s.x});
  glow.sprite = look.glow;
  WidgetContent title = part(bonus::kDayParts[1], Kind::Text, {0.5f, 0.86f}, {s.x, s.y * 0.2f});
  title.text = "Day " + std::to_string(index + 1);
  title.fontSize = look.titleFontSize;
  WidgetContent icon =
      part(bonus::kDayParts[2], Kind::Image, {0.5f, 0.52f}, {s.x * 0.6f, s.x * 0.6f});
  // Any type other than Coins gets the truck picture; the amount below is written from `coins` for
  // both.
  icon.sprite = day.type == BonusType::Coins ? look.coinsIcon : look.truckIcon;
  WidgetContent amount = part(bonus::kDayParts[3], Kind::Text, {0.5f, 0.15f}, {s.x, s.y * 0.2f});
  amount.text = std::to_string(day.coins);
  amount.fontSize = look.amountFontSize;
  // Size 0 because the picture stretches over the button. Like the "not doubled" picture below, it
  // starts hidden.
  WidgetContent claimed = part(bonus::kDayParts[4], Kind::Image, {0.5f, 0.5f}, {0, 0});
  claimed.stretch = true;
  claimed.sprite = look.claimed;
  claimed.active = false;
  WidgetContent single =
      part(bonus::kDayParts[5], Kind::Image, {0.82f, 0.86f}, {s.x * 0.36f, s.x * 0.36f});
  single.sprite = look.notDoubled;
  single.active = false;
  b.children = {glow, title, icon, amount, claimed, single};
  return b;
}

// Must give the name dayButton made: index 0 is "Day1" under the row.
std::string dayPath(size_t index) {
  return std::string(bonus::kDays) + "/Day" + std::to_string(index + 1);
}

}  // namespace

// The widgets must already contain the row, as it is used without a test. Each call appends, so a
// second one would add the days twice.
void addBonusDays(HudContent& widgets, const DailyBonusContent& content) {
  WidgetContent* row = widgets.find(bonus::kDays);
  const int count = static_cast<int>(content.days.size());
  for (int i = 0; i < count; ++i)
    row->children.push_back(
        dayButton(content.look, content.days[static_cast<size_t>(i)], i, count));
}

void buildDailyBonus(engine::Engine& e, const GameContent& c, const HudTree& hud,
                     engine::ObjectHandle profileScreen) {
  const DailyBonusContent& content = c.dailyBonus;
  // Measures at once; the first one of the run stays, later ones go again.
  e.createObject("TimeManagement").addComponent<TimeManagement>();

  auto& reminder = e.createObject("DailyNotification").addComponent<DailyNotification>();
  const ReminderContent& r = c.reminder;
  reminder.channelID = r.channelID;
  reminder.channelName = r.channelName;
  reminder.NotificationID = r.NotificationID;
  reminder.Hours = r.Hours;
  reminder.MessageText = r.MessageText;
  reminder.title = r.appName;

  // On an object of its own: the panel it shows and hides starts hidden.
  auto& bonus = e.createObject("DailyBonus").addComponent<DailyBonus>();
  bonus.dailyBonusUIObject = hud.at(bonus::kPanel);
  // The labels are given relative to the canvas, hence the prefix.
  for (const std::string& label : content.remainingDaysTexts)
    bonus.remainingDaysText.emplace_back(
        hud.component<engine::Text>(std::string(menu::kCanvas) + "/" + label));
  // Pushed in day order, so an entry's position equals the index that the click handlers below
  // pass to GiveBonus.
  for (size_t i = 0; i < content.days.size(); ++i) {
    auto& button = hud.component<engine::Button>(dayPath(i));
    button.interactable = false;  // until a day is offered
    bonus.dailyBonuses.push_back({.bonusType = content.days[i].type,
                                  .integer = content.days[i].coins,
                                  .bonusButton = button});
  }
  bonus.RewardDialog = hud.at(bonus::kRewardDialog);
  bonus.RewardImage = hud.component<engine::Image>(bonus::kRewardPicture);
  bonus.rewardText = hud.component<engine::Text>(bonus::kRewardText);
  bonus.profileScreen = profileScreen;
  bonus.doubleButton = hud.component<engine::Button>(bonus::kDouble);
  bonus.pulseScale = content.pulseScale;
  bonus.pulseSeconds = content.pulseSeconds;

  const engine::Handle<DailyBonus> h(bonus);
  // The actions are lambdas without captures, so they fit a plain function pointer; the component
  // reaches them as the argument, after the handle has been tested.
  auto bind = [&hud, h](const char* path, void (*fn)(DailyBonus&)) {
    hud.component<engine::Button>(path).onClick.subscribe([h, fn] {
      if (h) fn(*h);
    });
  };
  // Opening shows the panel first and then starts the process on it.
  bind(bonus::kOpenButton, [](DailyBonus& b) {
    b.DailyBonusToggle(true);
    b.StartProcess();
  });
  bind(bonus::kClose, [](DailyBonus& b) { b.DailyBonusToggle(false); });
  bind(bonus::kDouble, [](DailyBonus& b) { b.RewardVideoGiveBonus(); });
  // Closing the dialog needs only its own handle, so it works without the component.
  const engine::ObjectHandle dialog = bonus.RewardDialog;
  hud.component<engine::Button>(bonus::kRewardOk).onClick.subscribe([dialog] {
    if (dialog) dialog->setActive(false);
  });
  for (size_t i = 0; i < content.days.size(); ++i) {
    const int day = static_cast<int>(i);
    // The day is captured by value, as the loop variable is gone by the time of a press: "Day1"
    // calls GiveBonus(0).
    hud.component<engine::Button>(dayPath(i)).onClick.subscribe([h, day] {
      if (h) h->GiveBonus(day);
    });
  }
}

}  // namespace game
