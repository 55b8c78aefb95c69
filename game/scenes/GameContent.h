#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/scenes/content/AudioContent.h"
#include "game/scenes/content/BusContent.h"
#include "game/scenes/content/CargoContent.h"
#include "game/scenes/content/ControlsContent.h"
#include "game/scenes/content/DailyBonusContent.h"
#include "game/scenes/content/EnvironmentContent.h"
#include "game/scenes/content/GameplayContent.h"
#include "game/scenes/content/GarageItemsContent.h"
#include "game/scenes/content/GuidanceContent.h"
#include "game/scenes/content/HudContent.h"
#include "game/scenes/content/LevelContent.h"
#include "game/scenes/content/MenuContent.h"
#include "game/scenes/content/ReminderContent.h"
#include "game/state/ModeTable.h"

namespace game {

// Everything the game's scenes are built from, read and checked once at start-up.
struct GameContent {
  GameplayContent gameplay;
  GuidanceContent guidance;  // guidance.json
  CargoLook cargo;           // cargo.json
  HudContent hud;
  MenuContent menu;  // menu.json and menu-setup.json: the main menu
  AudioContent audio;
  std::vector<BusContent> buses;
  GarageItemsContent garageItems;  // garage-items.json: customization items and the paint shop
  std::map<std::string, EnvironmentContent> environments;  // by name
  ModeTable modeTable;                                     // modes.json
  std::vector<ModeContent> modes;                          // index = mode number
  RoadCatalogue road;                                      // how road furniture is built
  RoadsideCatalogue roadside;  // how pickups, coins, checkpoints and cut-scenes are built

  DailyBonusContent dailyBonus;  // daily-bonus.json: the menu's daily bonus
  ReminderContent reminder;      // reminder.json: the daily reminder notification
  ControlsConfig controls;       // input/controls.json: the controls and display panels

  const EnvironmentContent& environmentOf(int mode) const;
};

// Reads every file under `contentDir` (modes.json, gameplay.json, guidance.json, cargo.json,
// hud.json, menu.json, menu-setup.json, audio.json, buses.json, road.json, roadside.json,
// stations.json, environments/*.json, daily-bonus.json, reminder.json, levels/*.json) and checks
// them against each other: every mode of modes.json has one level file, driven in the environment
// the table names; every anchor a level names exists in its mode's environment, every level seats
// its passengers in the smallest bus, every clip it names is defined, a wash or repair level's
// environment has that station, every sprite hud.json and gameplay.json name has its picture in
// sprites/. Throws engine::ContentError (file, place, problem).
GameContent loadGameContent(const std::filesystem::path& contentDir);

}  // namespace game
