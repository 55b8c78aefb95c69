/*
 * Loads the menu from two files, the widgets and the setup that refers to them, and checks that
 * the two fit. loadMenu reads the widgets with loadHud and the setup with readSetup, and only then
 * compares: first the widgets needed at fixed paths, then the paths the setup names, last the
 * number of avatar buttons. The setup keeps the place where such names were read, because the
 * nodes are gone by the time of these checks and an error still has to point there. The first miss
 * throws engine::ContentError, so one load reports one problem.
 */
#include "game/scenes/content/MenuContent.h"

#include <set>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/ContentNode.h"
#include "game/scenes/SettingsPanelWiring.h"
#include "game/scenes/content/ContentReads.h"
#include "game/scenes/content/GaragePaths.h"

namespace game {

using engine::ContentNode;

namespace {

constexpr int kMaxCoins = 1000000;
constexpr const char* kWidgetsFile = "menu.json";
constexpr const char* kSetupFile = "menu-setup.json";

// withLabel is true for mode cards, where loadMenu later looks for the label in menu.json; for the
// coin cooldown it is false and the label is left as it was.
TimedUnlockContent readTimedUnlock(const ContentNode& n, bool withLabel) {
  TimedUnlockContent t;
  t.timeKey = readName(n, "timeKey");
  t.unlockKey = readName(n, "unlockKey");
  // The upper limit is one year of 365 days: 60 * 24 * 365 = 525600 minutes.
  t.minutes = n.integer("minutes", 0, 60 * 24 * 365);
  t.text = n.text("text");
  if (withLabel) t.label = readName(n, "label");
  n.finish();
  return t;
}

// Reads a mode number from 0 to modes.count() - 1 and notes it in seen, which the caller keeps for
// one list. A number met twice in that list is an error, while modeCards and levelPanels may both
// hold the same mode.
int readMode(const ContentNode& n, const ModeTable& modes, std::set<int>& seen) {
  const int mode = n.integer("mode", 0, modes.count() - 1);
  if (!seen.insert(mode).second)
    n.field("mode").fail("a second entry for mode " + std::to_string(mode));
  return mode;
}

void readModeCards(const ContentNode& root, const ModeTable& modes, MenuSetup& s) {
  std::set<int> seen;
  for (const auto& n : root.items("modeCards")) {
    ModeCardContent c;
    c.place = n.place();
    c.mode = readMode(n, modes, seen);
    c.card = readName(n, "card");
    c.trial = n.text("trial", "");
    if (const auto t = n.childIfPresent("timedUnlock")) c.timedUnlock = readTimedUnlock(*t, true);
    const ModeUnlock::Kind kind = modes[c.mode].unlock.kind;
    // The two sides must agree: a mode opened by time without a 'timedUnlock' fails, and so does a
    // 'timedUnlock' on a mode opened in another way.
    if ((kind == ModeUnlock::Kind::timed) != c.timedUnlock.has_value())
      n.fail(kind == ModeUnlock::Kind::timed ? "a mode opened by time needs its 'timedUnlock'"
                                             : "only a mode opened by time has a 'timedUnlock'");
    if (!c.trial.empty() && kind != ModeUnlock::Kind::progress)
      n.field("trial").fail("only a mode opened by progress can be tried");
    n.finish();
    s.modeCards.push_back(std::move(c));
  }
}

void readLevelPanels(const ContentNode& root, const ModeTable& modes, MenuSetup& s) {
  std::set<int> seen;
  for (const auto& n : root.items("levelPanels")) {
    LevelPanelContent p;
    p.place = n.place();
    p.mode = readMode(n, modes, seen);
    if (modes[p.mode].freeRoaming) n.field("mode").fail("a free-roaming mode has no level list");
    p.panel = readName(n, "panel");
    n.finish();
    s.levelPanels.push_back(std::move(p));
  }
}

LevelEntryContent readLevelEntry(const ContentNode& n, std::vector<SpriteMention>& sprites) {
  LevelEntryContent e;
  e.columns = n.integer("columns", 1, 20);
  e.size = readVec2(n, "size", 8, 1000);
  e.spacing = readVec2(n, "spacing", 0, 500);
  e.sprite = readSprite(n, "sprite", true, sprites);
  const auto markers = n.items("markers");
  // The order counts: locked, next, cleared, and the three are kept in the order of the file.
  if (markers.size() != 3) n.field("markers").fail("needs three sprites: locked, next, cleared");
  for (size_t i = 0; i < markers.size(); ++i) {
    e.markers.push_back(markers[i].asText());
    // Each marker is mentioned with its own place in the list, since these are read as plain text
    // and not by readSprite.
    sprites.push_back({e.markers.back(), markers[i].place()});
  }
  e.fontSize = n.integer("fontSize", 4, 400);
  n.finish();
  return e;
}

GarageContent readGarage(const ContentNode& n) {
  GarageContent g;
  g.baySpacing = n.number("baySpacing", 2, 100);
  g.busYaw = n.number("busYaw", -360, 360);
  const ContentNode cam = n.child("camera");
  g.cameraOffset = readVec3(cam, "offset", -100, 100);
  // The pitch stays one degree short of 90 both ways, so the camera never looks straight up or
  // down.
  g.cameraPitch = cam.number("pitch", -89, 89);
  g.cameraMoveSeconds = cam.number("moveSeconds", 0, 10);
  cam.finish();
  const ContentNode room = n.child("room");
  g.roomSize = readVec3(room, "size", 1, 1000);
  g.floorColor = room.color("floorColor");
  g.wallColor = room.color("wallColor");
  room.finish();
  g.bayColor = n.color("bayColor");
  g.lightColor = n.color("lightColor");
  g.unlockedMaterial = readName(n, "unlockedMaterial");
  g.lockedMaterial = readName(n, "lockedMaterial");
  g.openColor = n.color("openColor");
  g.lockedColor = n.color("lockedColor");
  n.finish();
  return g;
}

UpgradesContent readUpgrades(const ContentNode& n, std::vector<SpriteMention>& sprites) {
  UpgradesContent u;
  u.tutorial = n.flag("tutorial");
  u.oneClick = n.flag("oneClick");
  u.sound = readName(n, "sound");
  const ContentNode tiers = n.child("tierBox");
  u.tierOff = readSprite(tiers, "off", true, sprites);
  u.tierOn = readSprite(tiers, "on", true, sprites);
  tiers.finish();
  n.finish();
  return u;
}

MenuSetup readSetup(const std::filesystem::path& file, const ModeTable& modes) {
  const ContentNode root = ContentNode::load(file);
  MenuSetup s;
  const ContentNode music = root.child("music");
  s.musicVolume = music.number("volume", 0, 1);
  music.finish();
  s.buySound = readName(root, "buySound");
  const ContentNode offers = root.child("coinOffers");
  s.get250Coins = offers.integer("get250", 0, kMaxCoins);
  s.addCoins = offers.integer("addCoins", 0, kMaxCoins);
  s.get100Coins = offers.integer("get100", 0, kMaxCoins);
  offers.finish();
  // Its two stored keys are compared with the lock of each mode card at the end, when both have
  // been read.
  s.coinCooldown = readTimedUnlock(root.child("coinCooldown"), false);
  readModeCards(root, modes, s);
  readLevelPanels(root, modes, s);
  s.levelEntry = readLevelEntry(root.child("levelEntry"), s.sprites);
  const ContentNode profile = root.child("profile");
  s.nameLimit = profile.integer("nameLimit", 1, 64);
  const auto avatars = profile.items("avatars");
  if (avatars.empty()) profile.field("avatars").fail("needs at least one avatar");
  // Kept for loadMenu, which blames this list if its length differs from the number of buttons.
  s.avatarsPlace = profile.field("avatars").place();
  for (const auto& a : avatars) {
    s.avatars.push_back(a.asText());
    s.sprites.push_back({s.avatars.back(), a.place()});
  }
  profile.finish();
  const ContentNode addresses = root.child("addresses");
  s.storePage = readName(addresses, "storePage");
  s.developerPage = readName(addresses, "developerPage");
  addresses.finish();
  s.garage = readGarage(root.child("garage"));
  s.upgrades = readUpgrades(root.child("upgrades"), s.sprites);
  root.finish();
  // The two locks of the menu keep their own keys.
  for (const auto& c : s.modeCards)
    if (c.timedUnlock && (c.timedUnlock->timeKey == s.coinCooldown.timeKey ||
                          c.timedUnlock->unlockKey == s.coinCooldown.unlockKey))
      throw engine::ContentError(
          file.string(), "/coinCooldown",
          "shares a stored key with the lock of mode " + std::to_string(c.mode));
  return s;
}

// A miss is blamed on the widgets file, and why says which part of the game needs the widget. The
// lambda named in loadMenu blames the setup file instead.
void requireWidget(const HudContent& widgets, const std::filesystem::path& file,
                   const std::string& path, const std::string& why) {
  if (!widgets.has(path))
    throw engine::ContentError(file.string(), "/canvases",
                               why + " needs a widget at '" + path + "'");
}

}  // namespace

MenuContent loadMenu(const std::filesystem::path& dir, const ModeTable& modes) {
  MenuContent m;
  const auto widgetsFile = dir / kWidgetsFile;
  m.widgets = loadHud(widgetsFile);
  m.setup = readSetup(dir / kSetupFile, modes);
  // menu::kAvatars has to stay in this list: the avatar check at the end uses what find gives for
  // it without a test for null.
  for (const char* path : {menu::kStartPanel,
                           menu::kPlay,
                           menu::kProfileButton,
                           menu::kStartCoins,
                           menu::kStartAvatar,
                           menu::kDriverName,
                           menu::kGet250,
                           menu::kGet250Lock,
                           menu::kGet250Countdown,
                           menu::kGet250CountdownText,
                           menu::kAddCoins,
                           menu::kGet100,
                           menu::kRate,
                           menu::kMoreGames,
                           menu::kQuit,
                           menu::kSettingsButton,
                           menu::kSettings,
                           menu::kSettingsBack,
                           menu::kStartCrossPromo,
                           menu::kInstall,
                           menu::kNativeAd,
                           menu::kShowroom,
                           menu::kShowroomCoins,
                           menu::kBusName,
                           menu::kBusNameText,
                           menu::kPrice,
                           menu::kPriceText,
                           menu::kLockIcon,
                           menu::kLeft,
                           menu::kRight,
                           menu::kBuy,
                           menu::kTry,
                           menu::kSelect,
                           menu::kModes,
                           menu::kShowroomBack,
                           menu::kBayOverlay,
                           menu::kLessCoins,
                           menu::kLessCoinsOk,
                           menu::kModeSelection,
                           menu::kModesBack,
                           menu::kModesCrossPromo,
                           menu::kProfilePanel,
                           menu::kProfileAvatar,
                           menu::kProfileName,
                           menu::kNameField,
                           menu::kNameFieldText,
                           menu::kAvatars,
                           menu::kProfileSave,
                           menu::kFailedAd,
                           menu::kFailedAdOk,
                           menu::kLoading})
    requireWidget(m.widgets, widgetsFile, path, "the menu");
  // Each volume row needs three parts, so the paths run menu::kSettings, the row, then '/Value',
  // '/DownButton' or '/UpButton'.
  for (const char* row : kVolumeRowNames)
    for (const char* part : {"/Value", "/DownButton", "/UpButton"})
      requireWidget(m.widgets, widgetsFile, std::string(menu::kSettings) + "/" + row + part,
                    "the menu");
  for (const char* path : {garage::kUpgradeButton, garage::kMaxLevel, garage::kUpgradeHint,
                           garage::kUpgradeArrow, garage::kUpgradePanel, garage::kUpgradeClose,
                           garage::kUpgradeLessCoins, garage::kUpgradeLessCoinsOk})
    requireWidget(m.widgets, widgetsFile, path, "the upgrades");
  for (const char* path :
       {garage::kCustomizeButton, garage::kCustomization, garage::kCustomizationBack})
    requireWidget(m.widgets, widgetsFile, path, "the customization");
  // The same index picks the opener and the screen, so the two arrays must list the kinds in the
  // same order.
  for (size_t kind = 0; kind < 3; ++kind) {
    requireWidget(m.widgets, widgetsFile, garage::kKindOpeners[kind], "the customization");
    const std::string screen = std::string(garage::kKindScreens[kind]) + "/";
    for (const char* part : garage::kScreenParts)
      requireWidget(m.widgets, widgetsFile, screen + part, "the customization");
    // The layout decides how many items a screen has and must number them from 0 without gaps:
    // after Item0 and Item1, a missing Item2 ends the search. Each item found needs both buttons;
    // a screen without Item0 has none to check.
    for (size_t k = 0; m.widgets.has(screen + "Item" + std::to_string(k)); ++k)
      for (const char* button : {"/SelectButton", "/BuyButton"})
        requireWidget(m.widgets, widgetsFile, screen + "Item" + std::to_string(k) + button,
                      "the customization");
  }
  for (size_t decal = 0; decal < 2; ++decal) {
    requireWidget(m.widgets, widgetsFile, garage::kPaintOpeners[decal], "the paint shop");
    for (const char* part : garage::kPaintParts)
      requireWidget(m.widgets, widgetsFile, std::string(garage::kPaintPanels[decal]) + "/" + part,
                    "the paint shop");
  }
  // A stat needs widgets in two places: a row with its button, cost and tiers on the upgrade
  // panel, and a 'Fill' under garage::kStats.
  for (const char* stat : garage::kStatNames) {
    const std::string row = std::string(garage::kUpgradePanel) + "/" + stat + "/";
    for (const char* part : {garage::kRowButton, garage::kRowCost, garage::kRowTiers})
      requireWidget(m.widgets, widgetsFile, row + part, "the upgrades");
    requireWidget(m.widgets, widgetsFile, std::string(garage::kStats) + "/" + stat + "/Fill",
                  "the upgrades");
  }
  // What menu-setup.json names must be in menu.json; a miss is named where it is named.
  const auto setupFile = (dir / kSetupFile).string();
  // The setup names widgets without the canvas, while HudContent::find wants it first, so each
  // path gets menu::kCanvas put before it.
  const std::string canvas = std::string(menu::kCanvas) + "/";
  auto named = [&](const std::string& place, const std::string& path) {
    if (!m.widgets.has(canvas + path))
      throw engine::ContentError(setupFile, place,
                                 "names '" + path + "', which menu.json does not have");
  };
  for (const auto& c : m.setup.modeCards) {
    // The place is built from the card's node and the key the name was read from, so the error
    // points at that very key.
    named(c.place + "/card", c.card);
    // A card whose mode is always open needs no 'Lock' child; the cards of the other kinds do.
    if (modes[c.mode].unlock.kind != ModeUnlock::Kind::always)
      named(c.place + "/card", c.card + "/Lock");
    if (!c.trial.empty()) named(c.place + "/trial", c.trial);
    if (c.timedUnlock) named(c.place + "/timedUnlock/label", c.timedUnlock->label);
  }
  // The panel has no check of its own: its three children can be found only if it exists.
  for (const auto& p : m.setup.levelPanels)
    for (const char* child : {menu::kLevelGrid, menu::kUnlockNext, menu::kLevelsBack})
      named(p.place + "/panel", p.panel + "/" + child);
  // One avatar button on the profile panel for each avatar.
  const WidgetContent* avatars = m.widgets.find(menu::kAvatars);
  // Only direct children are counted, whatever their kind, so nothing but the avatar buttons can
  // sit directly under this widget.
  if (avatars->children.size() != m.setup.avatars.size())
    throw engine::ContentError(setupFile, m.setup.avatarsPlace,
                               std::to_string(m.setup.avatars.size()) + " avatars, but '" +
                                   menu::kAvatars + "' in menu.json has " +
                                   std::to_string(avatars->children.size()) + " buttons");
  return m;
}

}  // namespace game
