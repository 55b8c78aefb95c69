#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/LevelHooks.h"
#include "game/rewards/OfferDialogTexts.h"

namespace game {

// The rewarded help offers of play: the HUD's coin, fuel and engine buttons with their alert
// badges, and the skip of a passenger exchange. An offer pauses the game, counts down in its
// dialog (the player may cancel), then shows a rewarded advertisement; watching it gives the
// offer's reward. Every way an offer ends resumes the game. One per gameplay scene.
class UserStateHandler : public engine::Component, public UserStateHooks {
 public:
  // Offer numbers (`currentType`).
  static constexpr int kCoins = 0, kFuel = 1, kEngine = 2, kSkip = 3;

  static engine::Handle<UserStateHandler> instance;

  // The HUD help buttons; the first child of each is its alert badge.
  engine::ObjectHandle coinAddBtnObject, engineRepairBtn, fuelBtn;
  engine::ObjectHandle rewardedIntersitialPopup;  // the offer dialog
  engine::Handle<engine::Text> rewardedIntersitialHeaderText, rewardedIntersitialText,
      rewardedIntersitialCounterText;
  engine::Handle<engine::Button> cancelButton;
  int32_t rewardedIntersitialAdCounter = 3;  // seconds of the countdown
  int32_t currentType = 0;                   // the open offer
  OfferDialogTexts texts;
  // The badges' thresholds: the fuel badge shows at this many units or less, the engine badge
  // below this share of the maximum health (at exactly it, it keeps its state).
  float lowFuelAt = 20;
  float engineAlertShare = 0.5f;
  // The coin reward: a zero balance becomes `coinsAtZero`; any other becomes its size plus this
  // share of it, rounded to the nearest whole coin (a half to the even one).
  int32_t coinsAtZero = 50;
  float coinsShare = 0.1f;

  // UserStateHooks.
  engine::SceneObject* coinAddBtn() const override { return coinAddBtnObject.get(); }
  void OpenAdDialogue(int type) override;
  void afterOffer(std::function<void()> then) override;

  void CancelAward();
  void RewardProviding();
  void RewardADFailed();

  bool offerOpen() const { return open_; }
  // The balance the coin reward gives for `balance`.
  int32_t rewardedBalance(int32_t balance) const;

  void wake() override;
  void step() override;

 private:
  engine::Sequence countdown();
  void endOffer();
  void showHud();
  void setBadge(const engine::ObjectHandle& button, bool shown);

  bool open_ = false;
  std::function<void()> handBack_;
};

}  // namespace game
