// The menu's rewarded offers: the next level, a mode for one visit, and coins.
#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/menu/MainMenuController.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RewardedOffer.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/GameConstants.h"
#include "game/state/GameData.h"
#include "game/state/Keys.h"
#include "game/state/ModeTable.h"
#include "game/state/Wallet.h"

namespace game {

namespace {

// Gives an empty handle when the menu model is gone, so the offers below can pass the result on
// without checking mm themselves.
engine::ObjectHandle failedPanel(const engine::Handle<MainMenuModel>& mm) {
  return mm ? mm->failedRewardedAD : engine::ObjectHandle();
}

}  // namespace

void MainMenuController::WatchLevelUnlock() {
  const engine::Handle<MainMenuController> self(this);
  // The reward runs from the callback and not after this call, so nothing may be stored or paid
  // here. The callback holds a handle to the controller instead of a bare this.
  offerRewarded(
      self, [self] { self->WatchedLevelUnlock(); }, failedPanel(mm));
}

void MainMenuController::WatchedLevelUnlock() {
  engine::SettingsStore& store = engine::settings();
  const int m = store.getInt(GameConstants::currentMode, 0);
  const std::string countKey = key(GameConstants::unlockedLevels, m);
  const int unlocked = store.getInt(countKey, 0);
  // The count stops at the number of level buttons: with 10 buttons a stored 9 becomes 10, and 10
  // stays 10. Without a menu model nothing is added, but the mode check below still runs.
  if (mm && unlocked < mm->levelButtonCount(m)) store.setInt(countKey, unlocked + 1);
  // A mode opened by another's progress opens here too once that progress is reached.
  const ModeTable& table = modeTable();
  for (int p = 0; p < table.count(); ++p) {
    const ModeUnlock& rule = table[p].unlock;
    if (rule.kind != ModeUnlock::Kind::progress) continue;
    // Read back after the write above, so the level just granted counts: a rule asking for 5 is
    // met when a stored 4 has become 5. Modes that are already open pass again on later unlocks.
    if (store.getInt(key(GameConstants::unlockedLevels, rule.byMode), 0) >= rule.count) {
      GameData::SetUnlockChapter(p);
      openCard(p);
    }
  }
  RemoveLevelLocked();
}

void MainMenuController::WatchVideoToTryMode(int mode) {
  const engine::Handle<MainMenuController> self(this);
  offerRewarded(
      self, [self, mode] { self->TryMode(mode); }, engine::ObjectHandle());
}

void MainMenuController::TryMode(int mode) {
  openCard(mode);  // for this visit only: nothing is stored
}

void MainMenuController::WatchGet250() {
  const engine::Handle<MainMenuController> self(this);
  offerRewarded(
      self, [self] { self->WatchedGet250(); }, failedPanel(mm));
}

// The coins are paid before the menu is looked at, so they arrive even when the menu model is
// gone.
void MainMenuController::WatchedGet250() {
  Wallet::add(settings.get250Coins, "menu coin offer");
  if (!mm) return;
  if (TimedUnlock* lock = mm->watch250Lock.get()) {
    if (lock->normalButton) lock->normalButton->interactable = false;
    engine::SettingsStore& store = engine::settings();
    // The stored state is cleared and the minutes are set before the lock object is switched on,
    // so anything it runs on activation finds the new values.
    store.deleteKey(lock->timePrefString);
    store.setInt(lock->unlockPrefString, 0);
    lock->minutesToUnlock = settings.cooldownMinutes;
    setActive(mm->watch250LockGO, true);
    lock->object().setActive(true);  // a new countdown
  }
  for (const auto& o : mm->coinRewardObjects)
    setActive(o, false);
}

void MainMenuController::WatchAddCoins() {
  const engine::Handle<MainMenuController> self(this);
  offerRewarded(
      self, [self] { self->AddCoinsByAd(); }, failedPanel(mm));
}

void MainMenuController::AddCoinsByAd() {
  Wallet::add(settings.addCoins, "menu coins by ad");
}

void MainMenuController::WatchVideoToGet100Coins() {
  const engine::Handle<MainMenuController> self(this);
  offerRewarded(
      self, [self] { self->Get100Coins(); }, failedPanel(mm));
}

void MainMenuController::Get100Coins() {
  // The amount comes from the settings, whatever number the method's name carries.
  Wallet::add(settings.get100Coins, "menu coins by ad");
  if (SoundManager::instance) SoundManager::instance->CoinSound();
}

}  // namespace game
