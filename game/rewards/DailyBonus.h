#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/Bonus.h"

namespace game {

// The menu's login reward: a row of days, the next of which can be claimed once a whole day has
// passed since the last claim (two or more days start the table again at day 1). A claim pays the
// day's coins; one rewarded advertisement after it pays them once more. It reads the time since
// the last claim from TimeManagement.
class DailyBonus : public engine::Component {
 public:
  bool rewardVideoWatched = false;  // the doubling advertisement was watched during this visit
  engine::ObjectHandle dailyBonusUIObject;
  std::vector<engine::Handle<engine::Text>> remainingDaysText;
  std::vector<Bonus> dailyBonuses;  // day 1 first
  int currentBonus = 0;
  engine::ObjectHandle RewardDialog;
  engine::Handle<engine::Image> RewardImage;
  engine::Handle<engine::Text> rewardText;
  bool didOpen = false;  // the player's button opened the panel during this visit

  // The menu's profile panel, opened once by the first claim.
  engine::ObjectHandle profileScreen;
  // The dialog's doubling button: pressable once for each claim.
  engine::Handle<engine::Button> doubleButton;
  // The offered day's pulse: its scale at the far end and the seconds of one way.
  float pulseScale = 1.1f;
  float pulseSeconds = 0.3f;

  void start() override;

  // The menu's daily-bonus button.
  void StartProcess();
  // The day buttons; the day claimed is always `currentBonus`.
  void GiveBonus(int bonusID);
  // The reward dialog's doubling button.
  void RewardVideoGiveBonus();
  void DailyBonusToggle(bool value);
  // Tints day `index`'s button and every image below it.
  void SetColor(int index, engine::Color newColor);

  // True while the claim on show may still be doubled.
  bool canDouble() const { return claimOpen_ && !claimDoubled_; }

 private:
  engine::Sequence checkSequence();
  engine::Sequence arrangeOffer(int n);
  void ShowTimerWithNextBonus(int n);
  void SetupBonus(int n);
  void ResetDailyBonus();
  void claim();
  void doubled();
  int measuredDays() const;
  void showMarker(int day, size_t child, bool on);
  void setRemaining(int days);

  bool claimOpen_ = false;     // a claim was made during this visit
  bool claimDoubled_ = false;  // and doubled
};

}  // namespace game
