/*
 * Runs the daily bonus table: decides whether a day is on offer, pays it, and doubles it after a
 * rewarded advertisement. checkSequence() is the hub, started at scene start, by StartProcess(),
 * after a reset and after each claim; it shows the waiting state, offers a day or starts the table
 * over. SetupBonus() records the offered day in currentBonus, and claim() pays that day, so an
 * offer must come before a claim. Progress is kept in the settings through Constants, so it
 * outlasts the scene.
 */
#include "game/rewards/DailyBonus.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/rewards/LocalTime.h"
#include "game/rewards/TimeManagement.h"
#include "game/services/RewardedOffer.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/Constants.h"
#include "game/state/Wallet.h"

namespace game {

namespace {

constexpr size_t kClaimedMarker = 4;
constexpr size_t kNotDoubledMarker = 5;
constexpr const char* kProfileSetKey = "FirstTimeProfileSet";

}  // namespace

// Without a TimeManagement the answer is 0, which checkSequence() treats as no day having passed.
int DailyBonus::measuredDays() const {
  return TimeManagement::instance ? TimeManagement::instance->days() : 0;
}

// StartProcess() sets didOpen, so if it ran before this the check is not started a second time.
void DailyBonus::start() {
  if (engine::settings().getInt("First Time", 0) == 1 && !didOpen) startSequence(checkSequence());
}

void DailyBonus::StartProcess() {
  didOpen = true;
  startSequence(checkSequence());
}

engine::Sequence DailyBonus::checkSequence() {
  co_await engine::waitSeconds(1);
  const int days = measuredDays();
  // This can be followed by SetupBonus(0) when no claim time is stored. The order matters then:
  // the waiting state disables every button, and the offer enables the first one again.
  if (days == 0) ShowTimerWithNextBonus(Constants::GetDailyBonusNumber());
  if (Constants::GetDailyBonusDontShowAgain() != 1) co_return;
  // The missing key is tested before the day count. ResetDailyBonus() relies on this: it deletes
  // the key and runs the check again, which then offers day 0 instead of resetting once more.
  if (!engine::settings().hasKey(Constants::DAILY_BONUS_LAST_TIME))
    SetupBonus(0);
  else if (days == 1)
    SetupBonus(Constants::GetDailyBonusNumber());
  else if (days > 1)
    ResetDailyBonus();
}

void DailyBonus::setRemaining(int days) {
  for (const auto& label : remainingDaysText)
    setText(label, std::to_string(days));
}

// `day` is used as an index unchecked, so it must lie within dailyBonuses. A missing button or
// child is skipped.
void DailyBonus::showMarker(int day, size_t child, bool on) {
  const auto& button = dailyBonuses[static_cast<size_t>(day)].bonusButton;
  if (!button) return;
  const auto& children = button->object().children();
  if (child < children.size()) children[child]->setActive(on);
}

void DailyBonus::ShowTimerWithNextBonus(int n) {
  for (size_t i = 0; i < dailyBonuses.size(); ++i) {
    if (dailyBonuses[i].bonusButton) dailyBonuses[i].bonusButton->interactable = false;
    if (static_cast<int>(i) < n) showMarker(static_cast<int>(i), kClaimedMarker, true);
  }
  // Agrees with SetupBonus(), which leaves out the day on offer. With 7 days and day index 2
  // offered, that shows 7 - 2 - 1 = 4; once it is claimed the stored number is 3, and this shows 7
  // - 3 = 4.
  setRemaining(static_cast<int>(dailyBonuses.size()) - Constants::GetDailyBonusNumber());
}

void DailyBonus::SetupBonus(int n) {
  currentBonus = n;
  setRemaining(static_cast<int>(dailyBonuses.size()) - n - 1);
  startSequence(arrangeOffer(n));
}

engine::Sequence DailyBonus::arrangeOffer(int n) {
  co_await engine::nextFrame();
  setActive(dailyBonusUIObject, true);
  for (size_t i = 0; i < dailyBonuses.size(); ++i) {
    const auto& button = dailyBonuses[i].bonusButton;
    if (!button) continue;
    const int day = static_cast<int>(i);
    button->interactable = day == n;
    if (day == n)
      engine::tweenScale(button->transform(), pulseScale, pulseSeconds)
          .setLoops(engine::Tween::kForever, engine::LoopType::BackAndForth);
    if (day < n) showMarker(day, kClaimedMarker, true);
  }
}

void DailyBonus::ResetDailyBonus() {
  Constants::SetDailyBonusNumber(0);
  engine::settings().deleteKey(Constants::DAILY_BONUS_LAST_TIME);
  startSequence(checkSequence());
}

// The argument is ignored; the day paid is currentBonus.
void DailyBonus::GiveBonus(int) {
  claimOpen_ = true;
  claimDoubled_ = false;
  claim();
  if (doubleButton) doubleButton->interactable = true;
}

// Runs once for a plain claim and again for its doubling. currentBonus does not move between the
// two, so both store the same next day and doubling does not skip one.
void DailyBonus::claim() {
  engine::SettingsStore& store = engine::settings();
  const int c = currentBonus;
  if (c < 0 || static_cast<size_t>(c) >= dailyBonuses.size()) {
    engine().log().warning("DailyBonus: there is no day " + std::to_string(c + 1) + " to claim");
    return;
  }
  const Bonus& day = dailyBonuses[static_cast<size_t>(c)];
  // The profile screen opens on the first claim only, since the key is stored with it.
  if (store.getInt(kProfileSetKey, 0) == 0) {
    setActive(profileScreen, true);
    store.setInt(kProfileSetKey, 1);
  }
  showMarker(c, rewardVideoWatched ? kClaimedMarker : kNotDoubledMarker, true);
  // Another bonus type adds no coins, but the day is still marked, dated and passed.
  if (day.bonusType == BonusType::Coins) {
    Wallet::add(day.integer, "daily bonus");
    setText(rewardText,
            "Congratulations you are rewarded with " + std::to_string(day.integer) + " coins");
  }
  if (day.bonusButton) {
    engine::Transform& t = day.bonusButton->transform();
    engine().service<engine::Tweens>().kill(&t);
    t.setLocalScale({1, 1, 1});  // not left stuck part-way through the pulse
    day.bonusButton->interactable = false;
  }
  Constants::SetDailyBonusDontShowAgain(0);
  Constants::SetDailyBonusLastTime(storedLocalTime(engine().wallClock().localNow()));
  // After the last day the claim time just stored is deleted again, so the next permitted check
  // starts over at day 0. With 7 days, index 5 stores 6, while index 6 deletes the key.
  if (static_cast<size_t>(c) + 1 < dailyBonuses.size())
    Constants::SetDailyBonusNumber(c + 1);
  else
    store.deleteKey(Constants::DAILY_BONUS_LAST_TIME);
  // Comes after the new claim time is stored and before the check below reads the day count.
  if (TimeManagement::instance) TimeManagement::instance->GetTheTimeDifference();
  startSequence(checkSequence());
  setActive(RewardDialog, true);
}

void DailyBonus::RewardVideoGiveBonus() {
  // One doubling for each claim: the dialog comes back after it, and the button with it.
  if (!canDouble()) {
    engine().log().info("DailyBonus: nothing to double");
    return;
  }
  const engine::Handle<DailyBonus> self(this);
  offerRewarded(
      self, [self] { self->doubled(); }, engine::ObjectHandle());
}

void DailyBonus::doubled() {
  if (!canDouble()) return;  // a second advertisement that paid out after the first
  claimDoubled_ = true;
  if (doubleButton) doubleButton->interactable = false;
  // Set before claim(), which reads it to choose the marker. The second claim() adds the day's
  // coins again, so a day of 50 pays 100 in all.
  rewardVideoWatched = true;
  claim();
  // Takes down the marker that the first, undoubled claim put up.
  showMarker(currentBonus, kNotDoubledMarker, false);
  showMarker(currentBonus, kClaimedMarker, true);
}

void DailyBonus::DailyBonusToggle(bool value) {
  setActive(dailyBonusUIObject, value);
}

void DailyBonus::SetColor(int index, engine::Color newColor) {
  if (index < 0 || static_cast<size_t>(index) >= dailyBonuses.size()) return;
  const auto& button = dailyBonuses[static_cast<size_t>(index)].bonusButton;
  if (!button) return;
  for (engine::Image* image : button->object().getComponentsInChildren<engine::Image>(true))
    image->color = newColor;
}

}  // namespace game
