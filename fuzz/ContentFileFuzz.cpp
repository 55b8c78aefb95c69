/*
 * Each input is written over one file on disk, and its path goes to the single loader that matches
 * the configured name. The loaded records are dropped, since only the way a loader ends matters. A
 * ContentError counts as a proper refusal, while any other exception leaves the entry point and
 * stops the run. Shipped companion files are loaded once per process and shared by all later
 * inputs.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzFile.h"
#include "engine/content/ContentError.h"
#include "game/scenes/HudPaths.h"
#include "game/scenes/content/AudioContent.h"
#include "game/scenes/content/BusContent.h"
#include "game/scenes/content/DailyBonusContent.h"
#include "game/scenes/content/EnvironmentContent.h"
#include "game/scenes/content/GameplayContent.h"
#include "game/scenes/content/HudContent.h"
#include "game/scenes/content/LevelContent.h"
#include "game/scenes/content/MenuContent.h"
#include "game/scenes/content/ModeContent.h"
#include "game/scenes/content/ReminderContent.h"
#include "game/scenes/content/RoadContent.h"
#include "game/scenes/content/RoadsideContent.h"
#include "game/scenes/content/StationContent.h"
#include "game/state/ModeTable.h"

// One content file through the reader the game loads it with, chosen by R62_FUZZ_FILE (its name
// in content/); readers that lean on another file get the shipped one. Any bytes give records or
// a ContentError.
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kFile = R62_FUZZ_FILE;

// The function-local static loads the table on the first call; later inputs get a reference to the
// same object.
const game::ModeTable& shippedModes() {
  static const game::ModeTable table = game::loadModes(fs::path(R62_CONTENT_DIR) / "modes.json");
  return table;
}

const game::AudioContent& shippedAudio() {
  static const game::AudioContent audio = game::loadAudio(fs::path(R62_CONTENT_DIR) / "audio.json");
  return audio;
}

void read(const fs::path& file) {
  if (kFile == "modes.json") {
    (void)game::loadModes(file);
  } else if (kFile == "gameplay.json") {
    (void)game::loadGameplay(file);
  } else if (kFile == "hud.json") {
    // The path check runs only on a HUD that loaded, so it sees parsed records and not raw bytes.
    game::checkHudPaths(game::loadHud(file), file.string());
  } else if (kFile == "menu.json") {
    // The menu reads its setup from beside it: the shipped one.
    static const bool setupBeside = [&file] {
      // This loader takes a folder, so the setup must lie next to the input file. The static
      // initialiser copies it on the first input only, and overwriting lets the copy succeed where
      // a file of that name already exists.
      fs::copy_file(fs::path(R62_CONTENT_DIR) / "menu-setup.json",
                    file.parent_path() / "menu-setup.json", fs::copy_options::overwrite_existing);
      return true;
    }();
    (void)setupBeside;
    (void)game::loadMenu(file.parent_path(), shippedModes());
  } else if (kFile == "daily-bonus.json") {
    // Kept static because the widgets are the same for every input; only the bonus file changes.
    static const game::MenuContent menu = game::loadMenu(fs::path(R62_CONTENT_DIR), shippedModes());
    (void)game::loadDailyBonus(file, menu.widgets, fs::path(R62_CONTENT_DIR) / "menu.json");
  } else if (kFile == "reminder.json") {
    (void)game::loadReminder(file);
  } else if (kFile == "audio.json") {
    (void)game::loadAudio(file);
  } else if (kFile == "buses.json") {
    (void)game::loadBuses(file);
  } else if (kFile == "road.json") {
    (void)game::loadRoadCatalogue(file, shippedAudio());
  } else if (kFile == "roadside.json") {
    (void)game::loadRoadsideCatalogue(file);
  } else if (kFile == "stations.json") {
    (void)game::loadStationLooks(file);
  } else if (kFile == "environment.json") {
    (void)game::loadEnvironment(file);
  } else if (kFile == "levels.json") {
    (void)game::loadMode(file, shippedModes());
  } else {
    // Stops at the first input when the configured name matches no branch, so a mistyped target
    // cannot run without testing anything.
    __builtin_trap();  // a target for a file this harness does not know
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The file carries the configured name because the menu branch passes on only its folder. Being
  // static, the folder is made once and removed at normal exit.
  static fuzzing::FuzzFile input{std::string(kFile)};
  (void)shippedModes();
  (void)shippedAudio();
  // The mode and audio tables are loaded before this block, so a ContentError from them escapes
  // and is not mistaken for a refused input.
  try {
    read(input.write(data, size));
  } catch (const engine::ContentError&) {
  }
  return 0;
}
