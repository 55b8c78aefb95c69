#include "game/menu/MainMenuController.h"

#include "engine/core/Engine.h"
#include "engine/core/QuitRequest.h"
#include "engine/store/SettingsStore.h"
#include "game/menu/CarUpgradeManager.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/menu/MainMenu.h"
#include "game/presentation/SoundManager.h"
#include "game/services/CSUtility.h"
#include "game/shared/SceneHelpers.h"
#include "game/shared/SceneNumbers.h"
#include "game/state/GameConstants.h"
#include "game/state/GameData.h"
#include "game/state/Keys.h"
#include "game/state/ModeTable.h"
#include "game/state/Wallet.h"
#include "platform/Platform.h"

namespace game {

engine::Handle<MainMenuController> MainMenuController::instance;
engine::Handle<MainMenu> MainMenu::instance;

namespace {

int unlockedLevels(int mode) {
  return engine::settings().getInt(key(GameConstants::unlockedLevels, mode), 0);
}

int currentMode() {
  return engine::settings().getInt(GameConstants::currentMode, 0);
}

}  // namespace

void MainMenuController::wake() {
  if (instance && instance.get() != this) {
    duplicate_ = true;
    object().destroy();
    return;
  }
  instance = this;
  const engine::Handle<MainMenuController> self(this);
  GameConstants::coinUpdate.set([self] {
    if (self) self->CoinsUpdate();
  });
  CoinsUpdate();
  if (SoundManager::instance)
    SoundManager::instance->playBG(SoundManager::instance->menu, settings.musicVolume);
  attachButtonSound();
  if (mm) setText(mm->driverName, engine::settings().getString("PlayerName", ""));
  resumeCooldown();
}

// A coin-offer cooldown still under way from an earlier visit goes on counting.
void MainMenuController::resumeCooldown() {
  if (!mm || !mm->watch250Lock) return;
  const TimedUnlock& lock = *mm->watch250Lock;
  const engine::SettingsStore& store = engine::settings();
  const bool pending =
      store.hasKey(lock.timePrefString) && store.getInt(lock.unlockPrefString, 0) != 1;
  setActive(mm->watch250LockGO, pending);
  lock.object().setActive(pending);
}

// Every button of the menu's own scene clicks; the run-long objects keep theirs.
void MainMenuController::attachButtonSound() {
  const engine::SceneId scene = object().scene();
  for (engine::Button* b : engine().findObjectsOfType<engine::Button>(true)) {
    if (b->object().scene() != scene) continue;
    buttons.emplace_back(b);
    b->onClick.subscribe(*this, [] {
      if (SoundManager::instance) SoundManager::instance->ButtonSound();
    });
  }
}

void MainMenuController::start() {
  if (duplicate_) return;
  engine().clock().setTimeScale(1);  // a level run may have left the game paused
  ShowBanner();
}

void MainMenuController::ShowBanner() {
  if (CSUtility* ads = CSUtility::Instance()) {
    ads->hideBigBanner();
    ads->ShowBanner(CSUtility::AdSize::Banner(), CSUtility::AdPosition::Top);
  }
}

void MainMenuController::ShowBigBanner() {
  if (CSUtility* ads = CSUtility::Instance()) {
    ads->hideBanner();
    ads->showBigBanner(CSUtility::AdPosition::BottomRight);
  }
}

void MainMenuController::CoinsUpdate() {
  if (!mm) return;
  const std::string coins = std::to_string(Wallet::balance());
  for (const auto& label : mm->coinTexts)
    setText(label, coins);
}

void MainMenuController::openCard(int mode) {
  const ModeCard* card = mm ? mm->cardOf(mode) : nullptr;
  if (card == nullptr) return;
  setActive(card->lock, false);
  card->button->interactable = true;
}

// The cards of modes opened by progress whose flag is stored.
void MainMenuController::openEarnedCards() {
  const ModeTable& table = modeTable();
  for (int m = 0; m < table.count(); ++m)
    if (table[m].unlock.kind == ModeUnlock::Kind::progress && GameData::GetUnlockChapter(m) == 1)
      openCard(m);
}

void MainMenuController::PlayButtonClicked() {
  if (!mm) return;
  setActive(mm->garageItems, true);
  openEarnedCards();
  if (CarUpgradeManager* upgrades = CarUpgradeManager::instance.get()) {
    // The screen works on the bus under view, which need not be bus 0.
    if (ItemSelectionManager::Instance)
      upgrades->activeCarIndex = ItemSelectionManager::Instance->currentItemIndex;
    upgrades->UpdateUpgradeCost();
  }
  setActive(mm->mainmenu, false);
  setActive(mm->busSelection, true);
  setActive(mm->garage, true);
  if (ItemSelectionManager::Instance) ItemSelectionManager::Instance->UIStatus(false);
}

void MainMenuController::ModeButtonClicked(int mode) {
  engine::settings().setInt(GameConstants::currentMode, mode);
  if (modeInfo(mode).freeRoaming) {
    EnterGameplay();  // one level: the stored level is left as it is
    return;
  }
  RemoveLevelLocked();
  if (!mm) return;
  setActive(mm->modeSelection, false);
  if (engine::SceneObject* panel = mm->levelSelectionOf(mode)) panel->setActive(true);
}

void MainMenuController::RemoveLevelLocked() {
  const int m = currentMode();
  const int unlocked = unlockedLevels(m);
  engine::Log& log = engine().log();
  log.info("Current Mode: " + std::to_string(m));
  log.info("Current Level: " +
           std::to_string(engine::settings().getInt(GameConstants::currentLevel, 0)));
  log.info("Unlocked Levels: " + std::to_string(unlocked));
  engine::SceneObject* entries = mm ? mm->levelsOf(m) : nullptr;
  if (entries == nullptr) return;
  const auto& list = entries->children();
  for (engine::SceneObject* entry : list)
    for (size_t c = 0; c < 3 && c < entry->children().size(); ++c)
      entry->children()[c]->setActive(false);
  for (size_t i = 0; i < list.size(); ++i) {
    const int index = static_cast<int>(i);
    const size_t marker = index < unlocked ? 2 : index == unlocked ? 1 : 0;
    engine::SceneObject* entry = list[i];
    if (marker < entry->children().size()) entry->children()[marker]->setActive(true);
    // The locked marker covers the entry; the entry itself refuses too, so no way of pressing
    // (pointer, keys, script) gets past it.
    if (auto* button = entry->getComponent<engine::Button>()) button->interactable = marker != 0;
  }
}

void MainMenuController::LevelButtonClicked(int level) {
  engine::settings().setInt(GameConstants::currentLevel, level);
  EnterGameplay();
  ShowInterstitials();
}

void MainMenuController::ShowInterstitials() {
  if (CSUtility* ads = CSUtility::Instance()) ads->ShowInterestitial(nullptr);
}

void MainMenuController::EnterGameplay() {
  ShowBigBanner();
  if (mm) setActive(mm->loading, true);
  engine().scenes().load(kGameplaySceneNumber);
}

void MainMenuController::UpdateDriverName() {
  if (mm && mm->driverNameIF) setText(mm->driverName, mm->driverNameIF->text());
}

void MainMenuController::CloseProfile() {
  if (!mm) return;
  setActive(mm->profileScreen, false);
  engine::settings().setString("PlayerName", mm->driverName ? mm->driverName->text : "");
}

void MainMenuController::RateUs() {
  platform::urlOpener(engine()).open(settings.storePage);
}

void MainMenuController::MoreGames() {
  platform::urlOpener(engine()).open(settings.developerPage);
}

void MainMenuController::Quit() {
  engine().service<engine::QuitRequest>().request();
}

}  // namespace game
