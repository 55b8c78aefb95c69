/*
 * Reaches a level by clicking the menu's own buttons one after another, each looked up afresh by
 * path or through the menu controller. Every helper answers with an empty text on success or with
 * a sentence naming what stopped it, and the caller returns the first such sentence unchanged.
 * Frames are run only before the first press, while the menu comes up. The presses then follow one
 * another with no frame between them, so each depends on what the click before it changed at once.
 * The upgrade hint is dealt with between Play and Modes, and doing so can cost the player coins.
 */
#include "app/bot/MenuPilot.h"

#include <algorithm>

#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/bus/CarUpgrade.h"
#include "game/menu/CarUpgradeManager.h"
#include "game/menu/MainMenuController.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/content/GaragePaths.h"
#include "game/scenes/content/MenuContent.h"
#include "game/state/GameConstants.h"
#include "game/state/Keys.h"
#include "game/state/ModeTable.h"

namespace app {

namespace {

// A count of frames, not a time: with a step of 1/30 s it comes to one second.
constexpr int kMenuFrames = 30;  // frames the menu gets to come up

// Takes a null button, so callers can hand over a failed lookup as it is and still get a usable
// message.
std::string press(engine::Button* button, const std::string& what) {
  if (button == nullptr) return "the menu has no " + what;
  if (!button->click()) return "the menu's " + what + " cannot be pressed";
  return {};
}

std::string pressPath(engine::Engine& e, const char* path, const std::string& what) {
  engine::SceneObject* o = e.findAny(path);
  return press(o != nullptr ? o->getComponent<engine::Button>() : nullptr, what);
}

// The garage's first-time hint holds the Modes button back until a step of bus 0 is bought: the
// pilot buys the cheapest step, as a player following the hint would.
std::string finishUpgradeHint(engine::Engine& e) {
  engine::SceneObject* modes = e.findAny(game::menu::kModes);
  // A missing Modes button passes here on purpose of order: the press that follows in
  // enterThroughMenu reports it by name.
  if (modes == nullptr || modes->activeInHierarchy()) return {};
  game::CarUpgradeManager* m = game::CarUpgradeManager::instance.get();
  game::CarUpgrade* car = m != nullptr ? m->carUpgrade(m->activeCarIndex) : nullptr;
  if (car == nullptr) return "the menu's Modes button is hidden";
  const game::Tier* stats[] = {&car->acceleration, &car->speed, &car->handling};
  int cheapest = -1, price = 0;
  for (int i = 0; i < 3; ++i) {
    const game::Tier& t = *stats[i];
    // `tier` is the index of the next step to buy. With three steps, tiers 0 to 2 have a price and
    // tier 3 means the stat is fully upgraded, so it is left out.
    if (t.tier < 0 || t.tier >= static_cast<int>(t.upgradeAmount.size())) continue;
    const int p = t.upgradeAmount[static_cast<size_t>(t.tier)].coinsRequired;
    // The strict comparison keeps the earlier stat on a tie: prices 200, 150, 150 pick index 1.
    if (cheapest < 0 || p < price) {
      cheapest = i;
      price = p;
    }
  }
  if (cheapest < 0) return "the menu's Modes button is hidden";
  // The index found in `stats` also picks the row's name, so the order acceleration, speed,
  // handling has to match kStatNames.
  const std::string row = std::string(game::garage::kUpgradePanel) + "/" +
                          game::garage::kStatNames[cheapest] + "/" + game::garage::kRowButton;
  for (const auto& [path, what] :
       {std::pair{std::string(game::garage::kUpgradeButton), std::string("Upgrade button")},
        {row, std::string("upgrade step")},
        {std::string(game::garage::kUpgradeClose), std::string("upgrade panel's Close button")}})
    if (std::string error = pressPath(e, path.c_str(), what); !error.empty()) return error;
  // A click that went through does not prove the step was bought, for instance with too few coins,
  // so the Modes button itself is looked at again.
  if (!modes->activeInHierarchy())
    return "the upgrade hint holds the Modes button back (" + std::to_string(price) +
           " coins for its first step)";
  return {};
}

}  // namespace

// Levels count from 0 here. With ten levels and 3 as the highest one unlocked, a stored 2 stays 2,
// while a stored 7 or -1 gives 3.
int openLevelOf(engine::Engine& engine, int mode, int storedLevel) {
  const int unlocked =
      engine::settings(engine).getInt(game::key(game::GameConstants::unlockedLevels, mode), 0);
  const int last = std::max(game::modeInfo(mode).levelCount - 1, 0);
  return storedLevel >= 0 && storedLevel <= unlocked ? storedLevel : std::min(unlocked, last);
}

std::string enterThroughMenu(engine::Engine& engine, int mode, int level, float step) {
  // The splash hands over to the menu on its own; a run that starts elsewhere loads it.
  if (engine.scenes().activeNumber() != game::kMenuSceneNumber)
    engine.scenes().load(game::kMenuSceneNumber);
  for (int i = 0; i < kMenuFrames && !game::MainMenuController::instance; ++i)
    engine.frame(step);
  game::MainMenuController* menu = game::MainMenuController::instance.get();
  if (menu == nullptr || !menu->mm) return "the main menu did not come up";
  engine.frame(step);  // its first frame: trials end, banners come up
  if (std::string error = pressPath(engine, game::menu::kPlay, "Play button"); !error.empty())
    return error;
  if (std::string error = finishUpgradeHint(engine); !error.empty()) return error;
  if (std::string error = pressPath(engine, game::menu::kModes, "Modes button"); !error.empty())
    return error;
  const game::ModeCard* card = menu->mm->cardOf(mode);
  const std::string cardName = "card of mode " + std::to_string(mode);
  if (std::string error = press(card != nullptr ? card->button.get() : nullptr, cardName);
      !error.empty())
    return error;
  if (!game::modeInfo(mode).freeRoaming) {
    engine::SceneObject* entries = menu->mm->levelsOf(mode);
    // A negative level turns into a huge unsigned index, so the one size comparison below rejects
    // it too.
    const auto index = static_cast<size_t>(level);
    if (entries == nullptr || index >= entries->children().size())
      return "the menu has no level " + std::to_string(level + 1) + " in mode " +
             std::to_string(mode);
    if (std::string error = press(entries->children()[index]->getComponent<engine::Button>(),
                                  "level " + std::to_string(level + 1));
        !error.empty())
      return error;
  }
  return {};
}

}  // namespace app
