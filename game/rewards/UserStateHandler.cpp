/*
 * Runs the help offers of a level, from alert badge to reward. step() keeps the badges in line
 * with balance, fuel and engine health. OpenAdDialogue() pauses the game and starts countdown(),
 * which hands over to a rewarded advertisement; its outcome arrives in RewardProviding() or
 * CancelAward(). Both resume the game and close through endOffer(), which runs what afterOffer()
 * collected. open_ and currentType carry the offer's state between these calls.
 */
#include "game/rewards/UserStateHandler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/store/SettingsStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusManager.h"
#include "game/level/GameplayController.h"
#include "game/presentation/SoundManager.h"
#include "game/services/CSUtility.h"
#include "game/services/RewardedOffer.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/GameConstants.h"
#include "game/state/Wallet.h"

namespace game {

engine::Handle<UserStateHandler> UserStateHandler::instance;

namespace {
const engine::StaticReset userStateHandlerReset{[] { UserStateHandler::instance.reset(); }};

// Set to 1 by the level start when it opens the coin offer for a negative balance.
constexpr const char* kLessMoney = "LessMoney";
}  // namespace

void UserStateHandler::wake() {
  instance = this;
}

void UserStateHandler::setBadge(const engine::ObjectHandle& button, bool shown) {
  if (!button || button->childCount() == 0) return;
  // Switched only on a difference, because step() asks again each time it runs.
  engine::SceneObject& badge = button->child(0);
  if (badge.activeSelf() != shown) badge.setActive(shown);
}

void UserStateHandler::step() {
  // The coin badge needs no bus, so it is set before the early return below.
  setBadge(coinAddBtnObject, Wallet::balance() < 0);
  const BusManager* bus = BusManager::instance.get();
  if (bus == nullptr) return;
  if (const engine::VehicleController* tank = bus->vehicleController.get())
    setBadge(fuelBtn, tank->fuelTank() <= lowFuelAt);
  const float health = static_cast<float>(bus->engineCurrentHealth);
  // With a share of 0.5 and a maximum of 100 the limit is 50: 49 shows the badge, 51 hides it, and
  // 50 leaves it as it was.
  const float alertAt = engineAlertShare * static_cast<float>(bus->engineMaxHealth);
  if (health < alertAt)
    setBadge(engineRepairBtn, true);
  else if (health > alertAt)
    setBadge(engineRepairBtn, false);
}

void UserStateHandler::OpenAdDialogue(int type) {
  if (open_) return;  // one dialog at a time
  engine().clock().setTimeScale(0);
  // RewardProviding() and CancelAward() choose their branch by this value, so it must be set
  // before the countdown starts.
  currentType = type;
  GameplayController* gc = GameplayController::instance.get();
  if (type == kSkip) {
    const CSUtility* ads = CSUtility::Instance();
    if (!GameConstants::showAdOnSkip || ads == nullptr || !ads->isRewardedVideoAdAvailable()) {
      // No advertisement to offer: the skip is free.
      engine().clock().setTimeScale(1);
      // The pause above is already in force, and this path never reaches endOffer(), so time has
      // to be restarted here.
      if (gc != nullptr) gc->SkipPassengerONandOFF();
      return;
    }
  }
  open_ = true;
  setActive(rewardedIntersitialPopup, true);
  if (gc != nullptr) setActive(gc->busCanvas, false);
  std::string title, message;
  switch (type) {
    case kCoins: {
      const int32_t balance = Wallet::balance();
      title = texts.coinsTitle;
      message = balance < 0   ? texts.coinsBelowZero
                : balance > 0 ? texts.coinsAboveZero
                              : texts.coinsAtZero;
      break;
    }
    case kFuel:
      title = texts.fuelTitle;
      message = texts.fuelMessage;
      break;
    case kEngine:
      title = texts.engineTitle;
      message = texts.engineMessage;
      break;
    default:
      title = texts.skipTitle;
      message = texts.skipMessage;
      break;
  }
  setText(rewardedIntersitialHeaderText, std::move(title));
  setText(rewardedIntersitialText, std::move(message));
  startSequence(countdown());
}

void UserStateHandler::afterOffer(std::function<void()> then) {
  // With no offer open, the callback is dropped, not run; a caller that needs it must open the
  // offer first.
  if (!open_ || !then) return;
  if (!handBack_) {
    handBack_ = std::move(then);
    return;
  }
  // Later callbacks are chained behind earlier ones, so they run in the order they were
  // registered.
  handBack_ = [first = std::move(handBack_), second = std::move(then)] {
    first();
    second();
  };
}

engine::Sequence UserStateHandler::countdown() {
  // Real seconds: the game is paused meanwhile.
  for (int32_t n = rewardedIntersitialAdCounter; n > 0; --n) {
    setText(rewardedIntersitialCounterText, std::to_string(n));
    co_await engine::waitRealSeconds(1);
  }
  // The dialog closes before the advertisement is requested; a counter of zero or less comes here
  // without waiting.
  setActive(rewardedIntersitialPopup, false);
  // A view closed early, or no advertisement to show at all, ends the offer as a cancel does.
  offerRewarded(
      this, [this] { RewardProviding(); }, nullptr, [this] { RewardADFailed(); },
      [this] { CancelAward(); });
}

int32_t UserStateHandler::rewardedBalance(int32_t balance) const {
  if (balance == 0) return coinsAtZero;
  // Widened before the sign is turned, because the lowest 32-bit balance has no positive 32-bit
  // counterpart.
  const int64_t size = balance < 0 ? -int64_t{balance} : int64_t{balance};
  // Single precision, as the offer's rule counts; nearbyint rounds a half to the even neighbour.
  const auto bonus = static_cast<int64_t>(std::nearbyint(static_cast<float>(size) * coinsShare));
  return static_cast<int32_t>(std::clamp<int64_t>(size + bonus, INT32_MIN, INT32_MAX));
}

void UserStateHandler::RewardProviding() {
  SoundManager* sound = SoundManager::instance.get();
  GameplayController* gc = GameplayController::instance.get();
  BusManager* bus = BusManager::instance.get();
  switch (currentType) {
    case kCoins: {
      engine().log().info("COINS");
      if (sound != nullptr) sound->CoinsSound();
      const int32_t before = Wallet::balance();
      // The wallet moves 32-bit amounts: a rise from a deep debt may take two.
      for (int64_t rise = int64_t{rewardedBalance(before)} - before; rise > 0;) {
        // From -2000000000 the target is capped at 2147483647, a rise of 4147483647: the first
        // part is 2147483647, the second 2000000000.
        const auto part = static_cast<int32_t>(std::min<int64_t>(rise, INT32_MAX));
        Wallet::add(part, "coin offer");
        rise -= part;
      }
      // The level start's own offer leaves the HUD to the level start, which waits for the end
      // of the offer; a "LessMoney" left over from a run that ended mid-offer has nobody waiting.
      engine::SettingsStore& store = engine::settings();
      const bool levelStartOffer = store.getInt(kLessMoney, 0) == 1;
      // Cleared once used, so the next coin offer is not taken for the level start's.
      if (levelStartOffer) store.setInt(kLessMoney, 0);
      // handBack_ tells whether someone is waiting; it has to be read here, before endOffer()
      // empties it.
      if (!levelStartOffer || !handBack_) showHud();
      break;
    }
    case kFuel:
      engine().log().info("Fuel");
      if (sound != nullptr) sound->FuelSound();
      if (bus != nullptr && bus->vehicleController)
        bus->vehicleController->setFuelTank(bus->vehicleController->settings().fuelCapacity);
      showHud();
      break;
    case kEngine:
      engine().log().info("EngineHealth");
      if (sound != nullptr) sound->CoinSound();
      if (bus != nullptr) {
        bus->RepairEngine();
        // Comes after the repair, so the filler is computed from the restored health.
        bus->CalculateEngineHealthFiller(bus->engineMaxHealth, bus->engineCurrentHealth);
      }
      showHud();
      break;
    default:
      engine().log().info("Skip");
      if (sound != nullptr) sound->CoinSound();
      if (gc != nullptr) gc->SkipPassengerONandOFF();
      break;
  }
  setActive(rewardedIntersitialPopup, false);
  // Time runs again before endOffer(), so a callback that opens another offer can pause the game
  // without having that undone here.
  engine().clock().setTimeScale(1);
  endOffer();
}

void UserStateHandler::RewardADFailed() {
  CancelAward();
}

void UserStateHandler::CancelAward() {
  // Stops the countdown, which would otherwise go on to request the advertisement after the player
  // had cancelled.
  stopAllSequences();
  engine().log().info("Is 3" + std::to_string(currentType));
  // A skip leaves busCanvas as it is, here as in RewardProviding().
  if (currentType != kSkip) {
    engine().log().info("Not 3");
    showHud();
  }
  setActive(rewardedIntersitialPopup, false);
  engine().clock().setTimeScale(1);
  endOffer();
}

void UserStateHandler::showHud() {
  if (GameplayController* gc = GameplayController::instance.get()) setActive(gc->busCanvas, true);
}

void UserStateHandler::endOffer() {
  open_ = false;
  // The state is cleared and the callback taken out before it runs, so the callback may open a new
  // offer and register a new follow-up.
  if (auto then = std::exchange(handBack_, nullptr)) then();
}

}  // namespace game
