/*
 * Loads the game's JSON content from one folder into a single GameContent and checks that the
 * pieces fit together. Each loader reads its own file, and the checks here compare files with each
 * other: levels against anchors, buses and clips, menu widgets against upgrades, items and
 * controls. A mismatch throws a ContentError that gives the file, the place in it and the problem,
 * so loading stops at the first one. The order in loadGameContent matters, since later loaders and
 * checks read what earlier ones stored.
 */
#include "game/scenes/GameContent.h"

#include <algorithm>
#include <memory>

#include "engine/content/ContentError.h"
#include "game/scenes/HudPaths.h"
#include "game/scenes/content/GaragePaths.h"
#include "game/scenes/content/MenuContent.h"
#include "game/scenes/content/ModeContent.h"

namespace game {

namespace fs = std::filesystem;

// Both lookups use at(), so a mode out of range or an environment name not in the map throws
// instead of reading past the end; a negative mode wraps to a huge index and throws too.
const EnvironmentContent& GameContent::environmentOf(int mode) const {
  return environments.at(modes.at(static_cast<size_t>(mode)).environment);
}

namespace {

// Lists the regular files directly inside the folder whose extension is exactly ".json";
// subfolders are not searched. An empty folder gives an empty list, while a missing one throws.
std::vector<fs::path> jsonFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  if (!fs::is_directory(dir)) throw engine::ContentError(dir.string(), "", "is not a folder");
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
  // Directory iteration has no specified order, and the order decides which of two duplicate files
  // gets reported as the second.
  std::sort(out.begin(), out.end());  // the same order on every machine
  return out;
}

// Each mode is driven in the environment its table entry names, which the controller adds by name;
// a mode that names none is built inside the gameplay scene, so its environment must be none of
// those.
void checkEnvironmentOfMode(const ModeContent& m, const ModeTable& table) {
  const ModeInfo& info = table[m.mode];
  // With no environment in the table, the level file's choice is compared with every table entry.
  // With one named, the two names must match exactly.
  if (info.environment.empty()) {
    for (const auto& other : table.all())
      if (m.environment == other.environment)
        throw engine::ContentError(m.file.string(), "/environment",
                                   "the " + info.name + " has an environment of its own");
    return;
  }
  if (m.environment != info.environment)
    throw engine::ContentError(m.file.string(), "/environment",
                               "mode " + std::to_string(m.mode) + " is driven in '" +
                                   info.environment + "', not '" + m.environment + "'");
}

class LevelChecker {
 public:
  // Keeps references only, so the content and the mode must outlive the checker. The environment
  // lookup throws on an unknown name, which is why loadGameContent tests the name before it gets
  // here.
  LevelChecker(const GameContent& c, const ModeContent& m)
      : c_(c), m_(m), env_(c.environments.at(m.environment)) {}

  void check() {
    for (size_t i = 0; i < m_.levels.size(); ++i)
      level(m_.levels[i], "/levels/" + std::to_string(i));
  }

 private:
  [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
    throw engine::ContentError(m_.file.string(), place, problem);
  }
  void anchor(const std::string& name, const std::string& place) const {
    if (env_.anchor(name) == nullptr) fail(place, "no anchor named '" + name + "' in " + env_.name);
  }

  // Checks one level against its environment, the buses and the audio. The path in `at`, such as
  // /levels/2, is extended at each step so that an error points to the exact entry.
  void level(const LevelContent& l, const std::string& at) const {
    anchor(l.spawn, at + "/spawn");
    const size_t seats = smallestBus();
    const size_t anchors = c_.gameplay.spawnAnchors.size();
    // Levels with prisoners or kids get zero here, which makes waiting() skip its figure limit;
    // the limit on standing places still applies to them.
    const size_t figures = l.prisoners ? 0 : l.kids ? 0 : c_.gameplay.tourists.size();
    int boarded = 0;
    for (size_t j = 0; j < l.legs.size(); ++j) {
      const LegContent& leg = l.legs[j];
      const std::string place = at + "/legs/" + std::to_string(j);
      if (!leg.stop.empty()) anchor(leg.stop, place + "/stop");
      if (!leg.objectiveSound.empty() && !c_.audio.hasClip(leg.objectiveSound))
        fail(place + "/objectiveSound", "names no clip: '" + leg.objectiveSound + "'");
      waiting(leg.passengers, anchors, figures, place + "/passengers");
      // Boarding passengers add up over all legs and nobody is taken off between them: legs of 6
      // and 5 need a smallest bus with at least 11 seats.
      boarded += leg.passengers;
    }
    if (static_cast<size_t>(boarded) > seats)
      fail(at + "/legs", "boards " + std::to_string(boarded) +
                             " passengers; the smallest bus seats " + std::to_string(seats));
    // Stations count from 0, so with 3 of them the highest valid index is 2. A negative index
    // becomes huge in the cast and is refused as well.
    if (static_cast<size_t>(l.radioStation) >= c_.audio.radio.size())
      fail(at + "/radioStation",
           "there are only " + std::to_string(c_.audio.radio.size()) + " radio stations");
    if (l.race) race(*l.race, at + "/race");
    if (l.wash) station(StationType::wash, at + "/wash");
    if (l.repair) station(StationType::repair, at + "/repair");
    for (size_t k = 0; k < l.tollBooths.size(); ++k)
      anchor(l.tollBooths[k].anchor, at + "/tollBooths/" + std::to_string(k) + "/anchor");
    checkRoad(c_.road, l.road, env_, m_.file.string(), at + "/road");
    checkRoadside(l.roadside, l.startingCutscene, env_, m_.file.string(), at);
    // A zone may be placed without an anchor, so an empty name is skipped here; the trailers below
    // follow the same rule. The spawn, toll booths and pickups have no such exception.
    for (size_t k = 0; k < l.cargo.zones.size(); ++k)
      if (!l.cargo.zones[k].at.anchor.empty())
        anchor(l.cargo.zones[k].at.anchor, at + "/cargo/zones/" + std::to_string(k) + "/at");
    for (size_t k = 0; k < l.cargo.trailers.size(); ++k)
      if (!l.cargo.trailers[k].at.anchor.empty())
        anchor(l.cargo.trailers[k].at.anchor, at + "/cargo/trailers/" + std::to_string(k) + "/at");
    for (size_t k = 0; k < l.pickups.size(); ++k) {
      const std::string place = at + "/pickups/" + std::to_string(k);
      anchor(l.pickups[k].pickup, place + "/pickup");
      anchor(l.pickups[k].drop, place + "/drop");
      waiting(l.pickups[k].passengers, anchors, figures, place + "/passengers");
      // Each pickup is held against the seats by itself, apart from the other pickups and from the
      // total of the legs.
      if (static_cast<size_t>(l.pickups[k].passengers) > seats)
        fail(place + "/passengers", "more passengers than the smallest bus seats");
    }
  }

  // Waiting passengers need a place to stand and, on ordinary levels, a figure each.
  void waiting(int count, size_t anchors, size_t figures, const std::string& place) const {
    // A count equal to the limit passes: 4 passengers fit 4 anchors, and 5 fail.
    if (static_cast<size_t>(count) > anchors)
      fail(place, "a stop has room for " + std::to_string(anchors) + " waiting passengers");
    if (figures > 0 && static_cast<size_t>(count) > figures)
      fail(place, "there are only " + std::to_string(figures) + " passenger figures");
  }

  void race(const RaceContent& r, const std::string& at) const {
    if (static_cast<size_t>(r.opponentBus) >= c_.buses.size())
      fail(at + "/opponentBus", "there are only " + std::to_string(c_.buses.size()) + " buses");
    anchor(r.opponentSpawn, at + "/opponentSpawn");
    anchor(r.failPosition, at + "/failPosition");
    for (size_t k = 0; k < r.route.size(); ++k)
      anchor(r.route[k], at + "/route/" + std::to_string(k));
  }

  // One station of the type anywhere in the environment is enough; fail() is reached only when the
  // loop finds none.
  void station(StationType type, const std::string& place) const {
    for (const auto& s : env_.stations)
      if (s.type == type) return;
    fail(place, env_.name + " has no " + stationTypeName(type) + " station");
  }

  size_t smallestBus() const {
    // Starting from the largest value lets the first bus set the minimum. Without buses it stays
    // there, so the seat limits refuse nothing.
    size_t seats = SIZE_MAX;
    for (const auto& b : c_.buses)
      seats = std::min(seats, static_cast<size_t>(b.seats.count));
    return seats;
  }

  const GameContent& c_;
  const ModeContent& m_;
  const EnvironmentContent& env_;
};

// Every station gets the looks of stations.json, whose sounds must be defined clips.
void attachStationLooks(GameContent& c, const fs::path& file) {
  // A single looks object is shared by the stations of all environments and lives as long as any
  // of them holds it. The environments and the audio must be loaded before this runs, or there
  // would be no stations to attach to and no clips to check against.
  auto looks = std::make_shared<const StationLooks>(loadStationLooks(file));
  checkSpritePictures(file.string(), looks->sprites, c.hud.spriteFolder);
  for (const auto& k : looks->kinds)
    if (!k.sound.empty() && !c.audio.hasClip(k.sound))
      throw engine::ContentError(file.string(),
                                 std::string("/kinds/") + stationTypeName(k.type) + "/sound",
                                 "names no clip: '" + k.sound + "'");
  for (auto& [name, env] : c.environments)
    for (auto& s : env.stations)
      s.looks = looks;
}

// A seated passenger stays under its bus's roof: the tallest figure on the seats' anchors (seated,
// its legs raised, a figure keeps its full height over the seat).
void checkSeatedFigures(const GameContent& c, const fs::path& dir) {
  float tallest = 0;
  for (const auto* set : {&c.gameplay.tourists, &c.gameplay.prisoners, &c.gameplay.kids})
    for (const FigureContent& f : *set)
      tallest = std::max(tallest, f.height);
  const float seated = tallest;
  for (size_t i = 0; i < c.buses.size(); ++i) {
    const BusContent& b = c.buses[i];
    // The body's position is its centre, so half the height is added to reach the roof: a centre
    // at 1.5 and a height of 3 give 3.0. With a tallest figure of 1.8, seats at 1.2 just pass and
    // seats at 1.3 fail.
    const float roof = b.body.position.y + b.body.size.y / 2;
    if (b.seats.height + seated > roof)
      throw engine::ContentError(
          (dir / "buses.json").string(), "/buses/" + std::to_string(i) + "/seats/height",
          "a seated passenger's head (" + std::to_string(b.seats.height + seated) +
              ") would stick out of the roof (" + std::to_string(roof) + ")");
  }
}

// The upgrade panel shows one box per step of a stat: every bus offers at least that many.
void checkUpgrades(const GameContent& c, const fs::path& dir) {
  if (!c.audio.hasClip(c.menu.setup.upgrades.sound))
    throw engine::ContentError((dir / "menu-setup.json").string(), "/upgrades/sound",
                               "names no clip: '" + c.menu.setup.upgrades.sound + "'");
  for (size_t i = 0; i < c.buses.size(); ++i) {
    const BusContent& b = c.buses[i];
    // These two arrays and garage::kStatNames are read with the same index, so all three must keep
    // the same order, or a stat would be measured against another stat's boxes.
    const TierContent* tiers[] = {&b.acceleration, &b.speed, &b.handling};
    const char* keys[] = {"acceleration", "speed", "handling"};
    for (size_t s = 0; s < 3; ++s) {
      const std::string boxes = std::string(garage::kUpgradePanel) + "/" + garage::kStatNames[s] +
                                "/" + garage::kRowTiers;
      // The number of boxes is the number of children in the stat's row, so adding a box in
      // menu.json raises what every bus must offer. The row has to be in the menu by now, as the
      // result is dereferenced directly.
      const size_t shown = c.menu.widgets.find(boxes)->children.size();
      if (tiers[s]->steps.size() < shown)
        throw engine::ContentError((dir / "buses.json").string(),
                                   "/buses/" + std::to_string(i) + "/tiers/" + keys[s] + "/steps",
                                   std::to_string(tiers[s]->steps.size()) + " steps, but '" +
                                       boxes + "' in menu.json shows " + std::to_string(shown));
    }
  }
}

// Each customization screen lists a bus's items in its entries Item0 ...: enough for every bus.
void checkItemSlots(const GameContent& c, const fs::path& dir) {
  const char* kinds[] = {"textures", "horns", "decals"};
  // The index ties together the key in the error path, the screen in garage::kKindScreens and the
  // item list chosen below; a reordering in one place must be made in all of them.
  for (size_t kind = 0; kind < 3; ++kind) {
    const WidgetContent* screen = c.menu.widgets.find(garage::kKindScreens[kind]);
    if (screen == nullptr)
      throw engine::ContentError(
          (dir / "menu.json").string(), "/canvases",
          std::string("the customization needs a widget at '") + garage::kKindScreens[kind] + "'");
    size_t slots = 0;
    // Counts up from Item0 and stops at the first missing name, so a gap hides what follows:
    // Item0, Item1 and Item3 count as two slots.
    while (c.menu.widgets.find(std::string(garage::kKindScreens[kind]) + "/Item" +
                               std::to_string(slots)) != nullptr)
      ++slots;
    for (size_t b = 0; b < c.garageItems.buses.size(); ++b) {
      const BusItemsContent& own = c.garageItems.buses[b];
      const size_t count = kind == 0   ? own.textures.size()
                           : kind == 1 ? own.horns.size()
                                       : own.decals.size();
      if (count > slots)
        throw engine::ContentError(
            (dir / "garage-items.json").string(), "/buses/" + std::to_string(b) + "/" + kinds[kind],
            std::to_string(count) + " items, but '" + garage::kKindScreens[kind] +
                "' in menu.json lists " + std::to_string(slots));
    }
  }
}

// Every key glyph names an action the player can remap, and both settings panels have a row for
// each such action.
void checkGlyphs(const std::vector<WidgetContent>& widgets, const std::string& path,
                 const ControlsConfig& controls, const fs::path& file) {
  // Walks the widget tree depth first, building the slash-separated path for the error message. A
  // widget without a glyph passes, but its children are still visited.
  for (const WidgetContent& w : widgets) {
    const std::string at = path.empty() ? w.name : path + "/" + w.name;
    const bool known =
        w.glyph.empty() || std::any_of(controls.remappable.begin(), controls.remappable.end(),
                                       [&](const ActionLabel& a) { return a.action == w.glyph; });
    if (!known)
      throw engine::ContentError(file.string(), "/canvases",
                                 "the glyph at '" + at + "' shows '" + w.glyph +
                                     "', which input/controls.json does not let the player remap");
    checkGlyphs(w.children, at, controls, file);
  }
}

void checkControls(const GameContent& c, const fs::path& dir) {
  const std::pair<const HudContent*, const char*> screens[] = {{&c.hud, "hud.json"},
                                                               {&c.menu.widgets, "menu.json"}};
  for (const auto& [screen, file] : screens) {
    for (const CanvasContent& canvas : screen->canvases)
      checkGlyphs(canvas.widgets, canvas.name, c.controls, dir / file);
    // The two screens keep their settings under different roots, so the prefix depends on which
    // one is being checked. An action named "Horn" would need
    // Panels/Settings/Controls/Rows/Horn/KeyButton in the HUD.
    const std::string rows =
        std::string(screen == &c.hud ? "Panels" : "MainMenuCanvas") + "/Settings/Controls/Rows/";
    for (const ActionLabel& a : c.controls.remappable)
      if (screen->find(rows + a.action + "/KeyButton") == nullptr)
        throw engine::ContentError((dir / file).string(), "/canvases",
                                   "the controls panel needs a row at '" + rows + a.action + "'");
  }
}

}  // namespace

GameContent loadGameContent(const fs::path& dir) {
  GameContent c;
  c.modeTable = loadModes(dir / "modes.json");
  c.gameplay = loadGameplay(dir / "gameplay.json");
  c.hud = loadHud(dir / "hud.json");
  checkHudPaths(c.hud, (dir / "hud.json").string());
  // Set before the picture checks, which all look in this folder; the menu takes over the same
  // folder further down.
  c.hud.spriteFolder = dir / "sprites";
  checkSpritePictures((dir / "hud.json").string(), c.hud.sprites, c.hud.spriteFolder);
  checkSpritePictures((dir / "gameplay.json").string(), c.gameplay.sprites, c.hud.spriteFolder);
  c.guidance = loadGuidance(dir / "guidance.json");
  c.cargo = loadCargoLook(dir / "cargo.json");
  checkSpritePictures((dir / "guidance.json").string(), c.guidance.sprites, c.hud.spriteFolder);
  // Audio comes before the road catalogue, which is loaded with it, and before the station, level
  // and menu checks that look up clips.
  c.audio = loadAudio(dir / "audio.json");
  c.buses = loadBuses(dir / "buses.json");
  c.road = loadRoadCatalogue(dir / "road.json", c.audio);
  c.roadside = loadRoadsideCatalogue(dir / "roadside.json");
  c.controls = loadControls(dir / "input" / "controls.json");
  for (const auto& file : jsonFiles(dir / "environments")) {
    EnvironmentContent env = loadEnvironment(file);
    checkSpritePictures(file.string(), env.sprites, c.hud.spriteFolder);
    // The name is copied first because env is moved from in the emplace call, while the name is
    // still needed as the key and in the error.
    const std::string name = env.name;
    // emplace leaves the existing entry alone and returns false in second when the name is taken,
    // so a duplicate is reported and never replaces the first.
    if (!c.environments.emplace(name, std::move(env)).second)
      throw engine::ContentError(file.string(), "/name",
                                 "a second environment named '" + name + "'");
  }
  attachStationLooks(c, dir / "stations.json");
  const ModeTable& table = c.modeTable;
  std::vector<bool> seen(static_cast<size_t>(table.count()));
  c.modes.resize(seen.size());
  for (const auto& file : jsonFiles(dir / "levels")) {
    ModeContent m = loadMode(file, table);
    // The mode is used as an index into seen and modes without a test here, so it must lie between
    // 0 and the table's count minus one.
    const auto slot = static_cast<size_t>(m.mode);
    if (seen[slot])
      throw engine::ContentError(file.string(), "/mode",
                                 "a second file for mode " + std::to_string(m.mode));
    if (!c.environments.contains(m.environment))
      throw engine::ContentError(file.string(), "/environment",
                                 "no environment named '" + m.environment + "'");
    checkEnvironmentOfMode(m, table);
    seen[slot] = true;
    c.modes[slot] = std::move(m);
  }
  // Duplicates were refused above, so once this loop finds no gap each mode has exactly one level
  // file and no slot in modes is left at its default.
  for (int mode = 0; mode < table.count(); ++mode)
    if (!seen[static_cast<size_t>(mode)])
      throw engine::ContentError((dir / "levels").string(), "",
                                 "no level file for mode " + std::to_string(mode));
  for (const auto& m : c.modes) {
    LevelChecker(c, m).check();
    // Stores the level count in the mode table before loadMenu receives that table below.
    c.modeTable.setLevelsHeld(m.mode, static_cast<int>(m.levels.size()));
  }
  // The menu after the levels: a mode the table lacks is named in its level file first.
  c.menu = loadMenu(dir, c.modeTable);
  c.menu.widgets.spriteFolder = c.hud.spriteFolder;
  checkSpritePictures((dir / "menu.json").string(), c.menu.widgets.sprites, c.hud.spriteFolder);
  checkSpritePictures((dir / "menu-setup.json").string(), c.menu.setup.sprites, c.hud.spriteFolder);
  if (!c.audio.hasClip(c.menu.setup.buySound))
    throw engine::ContentError((dir / "menu-setup.json").string(), "/buySound",
                               "names no clip: '" + c.menu.setup.buySound + "'");
  // The daily bonus is loaded against the menu's widgets, so it has to follow loadMenu.
  c.dailyBonus = loadDailyBonus(dir / "daily-bonus.json", c.menu.widgets, dir / "menu.json");
  checkSpritePictures((dir / "daily-bonus.json").string(), c.dailyBonus.sprites,
                      c.hud.spriteFolder);
  c.reminder = loadReminder(dir / "reminder.json");
  checkUpgrades(c, dir);
  checkSeatedFigures(c, dir);
  // Needs the buses and audio from above, since it is given the number of buses and the horns.
  // checkItemSlots then compares the result with the menu's screens.
  c.garageItems =
      loadGarageItems(dir / "garage-items.json", c.buses.size(), kBusDecals, c.audio.horns);
  checkSpritePictures((dir / "garage-items.json").string(), c.garageItems.sprites,
                      c.hud.spriteFolder);
  checkItemSlots(c, dir);
  checkControls(c, dir);
  return c;
}

}  // namespace game
