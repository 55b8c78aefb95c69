// Start-up of the gameplay screen: from the scene's creation to the first objective.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/store/SettingsStore.h"
#include "engine/vehicle/ControlScheme.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelHooks.h"
#include "game/presentation/SoundManager.h"
#include "game/services/CSUtility.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/GameConstants.h"
#include "game/state/GameData.h"
#include "game/state/ModeTable.h"
#include "game/state/StoredLevel.h"
#include "game/state/Wallet.h"

namespace game {

engine::Handle<GameplayController> GameplayController::instance;

namespace {
const engine::StaticReset gameplayControllerReset{[] { GameplayController::instance.reset(); }};

// The child of a bus that carries the camera the minimap follows.
constexpr const char* kMinimapCamera = "MinimapCamera";

// Gives an empty handle for an index outside the list, for example -1, or 3 in a list of three.
// Mode and bus indexes come from stored settings, so callers test the result or pass it on to
// setActive.
engine::ObjectHandle at(const std::vector<engine::ObjectHandle>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
  return list[static_cast<size_t>(index)];
}

// The mode's level-name text with "{n}" standing for the level number the player sees.
std::string levelNameText(const ModeInfo& mode, int level) {
  // Only the first "{n}" is replaced: "Level {n}" with index 4 becomes "Level 5". A text without
  // it is used unchanged.
  std::string text = mode.levelName;
  const std::string number = "{n}";
  if (const size_t at = text.find(number); at != std::string::npos)
    text.replace(at, number.size(), std::to_string(level + 1));
  return text;
}
}  // namespace

// Prepares what the later steps depend on, in order: the mode, then its routes and stored level,
// then the bus, and last the minimap and the route start, which need that bus. The level object
// itself is not switched on here but in StartGame.
void GameplayController::wake() {
  if (instance && instance.get() != this) {
    // onEnable checks this flag, so a second controller on its way to destruction neither resets
    // the clock nor starts a loading sequence of its own.
    duplicate_ = true;
    object().destroy();
    return;
  }
  instance = this;
  engine().service<RunningLevel>().run = this;
  engine::SettingsStore& store = engine::settings();
  store.setInt("First Time", 1);

  currentMode = store.getInt(GameConstants::currentMode, 0);
  const ModeInfo& mode = modeInfo(currentMode);
  if (!mode.environment.empty()) engine().scenes().add(mode.environment);
  // routeSet is optional and is an index into modeMapRoutes. The map member is replaced only when
  // that entry exists.
  if (mode.routeSet) {
    if (const engine::ObjectHandle routes = at(modeMapRoutes, *mode.routeSet)) {
      map = routes->getComponent<engine::MinimapRoute>();
      routes->setActive(true);
    }
  }

  currentLevel = checkStoredLevel(engine(), currentMode);
  if (!mode.levelName.empty()) setText(levelName, levelNameText(mode, currentLevel));

  engine::setControlScheme(engine::ControlScheme::TouchButtons);
  // The callback holds a handle instead of a bare pointer, so a coin change after this controller
  // is destroyed does nothing. The direct CoinsUpdate call below fills the label the first time.
  GameConstants::coinUpdate.set([self = engine::Handle<GameplayController>(this)] {
    if (self) self->CoinsUpdate();
  });
  CoinsUpdate();
  MoveArrows();
  ChangeArrows();

  const int busIndex = GameData::GetCurrentBus();
  bus = at(buses, busIndex);
  // An index that matches no entry falls back to the first bus. With an empty list bus stays
  // unset, which is why later code tests it before use.
  if (!bus && !buses.empty()) {
    engine().log().warning("Stored bus " + std::to_string(busIndex) +
                           " is not in the gameplay bus list; driving bus 0");
    bus = buses.front();
  }
  if (minimap && bus) minimap->follow(bus->findChild(kMinimapCamera));

  const std::string playerName = store.getString("PlayerName", "");
  for (const auto& label : playerNameTexts)
    setText(label, playerName);
  if (map) map->setStartPoint(bus.get());
}

// Pausing leaves the time scale at 0, and Restart loads the scene without changing it. Setting it
// to 1 here gets the clock going again for the new run.
void GameplayController::onEnable() {
  if (duplicate_) return;
  engine().clock().setTimeScale(1);
  startSequence(loadingSequence());
}

void GameplayController::start() {
  setText(numberOfPassengerTxt, std::to_string(numberOfPassengers));
}

// Keeps the loading panel up for two seconds before the level object is switched on, so the
// level's own wake runs after this controller's set-up.
engine::Sequence GameplayController::loadingSequence() {
  setActive(loading, true);
  co_await engine::waitSeconds(2);
  setActive(loading, false);
  StartGame();
}

// Switching on the mode object and then the level child is what wakes the LevelController. Its
// instance must therefore be read after that step; read earlier, it could still be empty and the
// objective would never be shown.
void GameplayController::StartGame() {
  ShowBanner();
  setActive(at(modes, currentMode), true);

  // A free-roaming mode's object is its level; otherwise the level is the mode object's child.
  const ModeInfo& mode = modeInfo(currentMode);
  if (!mode.freeRoaming) {
    const engine::ObjectHandle modeObject = at(modes, currentMode);
    // currentLevel counts from zero and is used directly as the child index, while the warning
    // prints the number the player sees. With 10 children, indexes 0 to 9 are valid.
    if (modeObject && currentLevel >= 0 &&
        static_cast<size_t>(currentLevel) < modeObject->childCount())
      modeObject->child(static_cast<size_t>(currentLevel)).setActive(true);
    else
      engine().log().warning("Mode " + std::to_string(currentMode) + " has no level " +
                             std::to_string(currentLevel + 1));
  }
  if (mode.hidesDestinationImage) setActive(destinationImage, false);
  logLevelEvent(mode.events.start);

  LevelController* level = LevelController::instance.get();
  if (level == nullptr) return;
  // weatherCycle returns at once for levels with permanent weather, so this is where their effect
  // and sound are started.
  if (level->weatherAlwaysOn && (level->wind || level->rain)) setWeather(*level, true);

  if (engine::SceneObject* cutscene = level->startingCutscene.get()) {
    if (CSUtility* ads = CSUtility::Instance()) ads->hideBigBanner();
    cutscene->setActive(true);
    setActive(busCanvas, false);
    engine::Handle<LevelController> running = level;
    // The objective waits for the cutscene, and the level is checked again through its handle
    // because it may be gone when the delay ends.
    afterRealSeconds(*this, level->startingCutsceneDuration, [this, running] {
      if (!running) return;
      setActive(running->startingCutscene, false);
      setActive(running->afterStartingCutscene, true);
      ShowObjective();
    });
  } else {
    ShowObjective();
  }
  // Applied straight away, even while a starting cutscene is still playing. It overrides whatever
  // amount the chosen bus had in its tank.
  if (level->lowFuel)
    if (auto* tank = vehicle()) tank->setFuelTank(level->fuel);
}

// Shows the text and plays the sound of the current leg, and does nothing without one. The leg is
// not set up here: that happens when OkButtonPressed calls SetLevel.
void GameplayController::ShowObjective() {
  LevelController* level = LevelController::instance.get();
  const InnerLevel* leg = level != nullptr ? level->currentInnerLevel() : nullptr;
  if (leg == nullptr) return;
  setText(objectiveText, leg->objectiveText);
  setActive(objective, true);
  if (leg->objectiveSound != nullptr)
    if (SoundManager* sound = SoundManager::instance.get())
      sound->ObjectiveSound(leg->objectiveSound);
  if (CSUtility* ads = CSUtility::Instance(); ads != nullptr && ads->DoubleBannerAds)
    ads->showBigBanner(CSUtility::AdPosition::BottomRight);
}

// Confirming the objective is what starts the leg. SetLevel runs at once, while the panel stays
// for another 0.1 s of real time.
void GameplayController::OkButtonPressed() {
  ButtonClicked();
  afterRealSeconds(*this, 0.1, [this] { setActive(objective, false); });
  if (LevelController* level = LevelController::instance.get())
    level->SetLevel(level->innerLevelIndex);
  CSUtility* ads = CSUtility::Instance();
  if (ads != nullptr) ads->hideBigBanner();

  if (Wallet::balance() < 0 && GameConstants::ShowLessCoinsRV && ads != nullptr &&
      ads->isRewardedVideoAdAvailable()) {
    engine::settings().setInt("LessMoney", 1);
    if (auto* offers = engine().findObjectOfType<UserStateHooks>(true)) {
      if (engine::SceneObject* button = offers->coinAddBtn()) button->setActive(true);
      // The offer leaves the HUD hidden after its reward; the level start gives back what the
      // leg's set-up showed, whatever the outcome, so the player always gets control back. An
      // offer that ended unrewarded leaves "LessMoney" too: a later coin offer is not this one.
      const bool hudShown = isActive(busCanvas);
      offers->OpenAdDialogue(0);
      engine::Handle<GameplayController> self = this;
      offers->afterOffer([self, hudShown] {
        engine::settings().setInt("LessMoney", 0);
        if (self && hudShown) setActive(self->busCanvas, true);
      });
    }
  }
}

void GameplayController::ButtonClicked() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->ButtonSound();
}

void GameplayController::DetachTrailerButtonStatus(bool status) {
  setActive(detachTrailerButton, status);
}

void GameplayController::MoveArrows() {
  startSequence(moveArrowsSequence());
}

void GameplayController::ChangeArrows() {
  startSequence(changeArrowsSequence());
}

engine::Sequence GameplayController::moveArrowsSequence() {
  for (;;) {
    scrollArrows();
    co_await engine::waitSeconds(0.5);
  }
}

engine::Sequence GameplayController::changeArrowsSequence() {
  for (;;) {
    // The wait comes before the empty-list test. If it came after, the continue would loop without
    // ever giving control back to the engine.
    co_await engine::waitSeconds(0.5);
    if (arrowColors.empty()) continue;
    // The index wraps at the end of the list: with three colours it runs 0, 1, 2, 0. The arrows
    // and the parking filler get the same colour, so they change together.
    arrowColorIndex = (arrowColorIndex + 1) % static_cast<int32_t>(arrowColors.size());
    const engine::Color colour = arrowColors[static_cast<size_t>(arrowColorIndex)];
    if (arrowMat) arrowMat->setColor("_BaseColor", colour);
    if (parkingFiller) parkingFiller->color = colour;
  }
}

// The offset is worked out from the total game time instead of being added up, at 2.5 s it is
// -2.5. The half-second sequence and physicsStep can therefore both call this without making the
// arrows move faster.
void GameplayController::scrollArrows() {
  if (arrowMat)
    arrowMat->setTextureOffset("_BaseMap",
                               {-static_cast<float>(engine().clock().gameTime()), 0.0f});
}

void GameplayController::physicsStep() {
  scrollArrows();
}

}  // namespace game
