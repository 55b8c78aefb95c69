/*
 * Runs a toll booth's volume: entering and leaving each play a clip, and the first paying entry
 * also holds the bus, draws a fee and opens the toll panel. The fee and the booth itself are
 * handed over through the shared GameplayController, whose labels and pay button are filled here
 * before the panel is shown.
 */
#include "game/level/TriggerHandler.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "game/bus/BusHold.h"
#include "game/level/GameplayController.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/Wallet.h"

namespace game {

namespace {

// The booth's words by level; levels without an entry keep the configured texts.
void setTollTexts(const GameplayController& gc) {
  const char* header = nullptr;
  const char* line = nullptr;
  switch (gc.currentLevel) {
    case 0:
    case 5:
      header = "Parking", line = "Pay Parking Fee!";
      break;
    case 2:
      header = "Booth Service", line = "Pay Booth Service Fee!";
      break;
    case 1:
    case 4:
    case 6:
      header = "Terminal Entry", line = "Pay Terminal Entry Fee!";
      break;
    case 7:
      header = "Terminal Entry Fee", line = "Pay Terminal Entry Fee!";
      break;
    default:
      return;
  }
  setText(gc.tollHeaderText, header);
  setText(gc.tollText, line);
}
}  // namespace

void TriggerHandler::playClip(const std::string& clip) const {
  if (!playAnimation) return;
  if (auto* animation = object().getComponent<engine::Animation>()) animation->play(clip);
}

void TriggerHandler::triggerEnter(engine::SceneObject& other) {
  if (other.tag() != "Player") return;
  engine().log().info("Player In");
  playClip(str1);
  // The clip above plays on each entry, the toll only on the first. The flag is set at the very
  // end, so an entry that finds no controller does not use up the charge.
  if (!payToll || once) return;
  GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr) return;
  gc->checkpost = &object();
  holdBusForPayment(*gc);
  setTollTexts(*gc);
  drawToll(*gc);
  once = true;
}

void TriggerHandler::drawToll(GameplayController& gc) {
  // Drawn until a multiple of the step comes up, so each of them is equally likely.
  do {
    // The upper bound is exclusive, hence the + 1. With 100, 199 and 10 a draw of 137 is thrown
    // away and 140 is kept. The range must hold a multiple of tollStep, and tollStep must not be
    // 0, or the loop cannot end.
    randomTollAmount = engine().random().range(lowestToll, highestToll + 1);
  } while (randomTollAmount % tollStep != 0);
  gc.tollAmount = randomTollAmount;
  const int32_t coins = Wallet::balance();
  setText(gc.tollAmountText, std::to_string(gc.tollAmount));
  // Coins equal to the fee are enough: a fee of 150 enables the button at 150 coins and not at
  // 149.
  if (gc.PayTollBtn) gc.PayTollBtn->interactable = coins >= gc.tollAmount;
  setText(gc.tollCurrentCoins, "Coins: " + std::to_string(coins));
  setActive(gc.Toll, true);
}

void TriggerHandler::triggerExit(engine::SceneObject& other) {
  if (other.tag() != "Player") return;
  engine().log().info("Player Out");
  playClip(str2);
}

}  // namespace game
