/*
 * Checks that content with a small fault is refused at load, with an error naming the file, the
 * place in it and the problem. Each test gets a fresh copy of the content folder, spoils it
 * through edit() or by touching a file, and loads it through loadError(), which turns the thrown
 * error into a value to compare. Most faults are rows of one table run by a single parameterised
 * test; the tests after it cover faults reported in another file than the one changed, or compare
 * a whole message. The widget functions let a row find a widget by names instead of by position.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/content/ContentError.h"
#include "game/scenes/GameContent.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the real content folder in which one file is changed by a small fault.
class BrokenContent : public ::testing::Test {
 protected:
  // Each test works on its own copy, so faults can't add up and the real folder stays unchanged.
  // These are the throwing forms of remove_all and copy: a folder that can't be cleared or copied
  // fails the test here, not later as a puzzling load error.
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A table test has a name like NameFilePlaceAndProblem/WrongType. Left in, the slash would ask
    // for a folder inside one that does not exist; with a dash the name is a single path
    // component.
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id keeps test processes that run side by side out of each other's copies.
    dir_ = fs::temp_directory_path() / ("r62-content-" + std::to_string(::getpid()) + "-" + name);
    // Process ids are reused, so a run that was killed may have left a folder of this name, and
    // copy reports an error for files that already exist.
    fs::remove_all(dir_);
    fs::copy(R62_CONTENT_DIR, dir_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Reads the whole document, changes it in memory and writes it back. The reading stream is a
  // temporary that closes at the end of its statement, before the file is opened again and
  // emptied. If the parse or the change throws, the file is still as it was. Object keys come back
  // sorted but arrays keep their order, so the indexes in a place stay right.
  void edit(const std::string& file, const std::function<void(json&)>& change) {
    json doc = json::parse(std::ifstream(dir_ / file));
    change(doc);
    std::ofstream(dir_ / file) << doc.dump(1);
  }
  // Returns a copy of the error, so the caller can look at it after the handler has ended. Only
  // ContentError is caught: any other exception leaves the test body and gtest reports it as a
  // failure. If nothing is thrown, the failure is recorded and a blank error is returned, so the
  // caller's own checks still run.
  engine::ContentError loadError() {
    try {
      game::loadGameContent(dir_);
    } catch (const engine::ContentError& e) {
      return e;
    }
    ADD_FAILURE() << "the broken content loaded";
    return engine::ContentError("", "", "");
  }

  fs::path dir_;
};

// The JSON pointer of the widget at a path of names ("Panels/Objective/OkButton") in a screen
// file, so a fault names its widget however the file orders them.
std::string widgetPointer(const json& doc, std::string_view path) {
  // Here list is the array searched at the current depth, and member the pointer text that leads
  // into it. Both start at the canvases and move down one level after each matched name, which
  // gives pointers of the form /canvases/2/widgets/1/children/0.
  std::string pointer;
  const json* list = &doc.at("canvases");
  const char* member = "/canvases/";
  size_t start = 0;
  // In Panels/Objective/OkButton, 25 characters long, the three names run from 0 to 6, 7 to 16 and
  // 17 to 25. The last search finds no slash and returns npos, which min brings down to 25, and
  // that ends the walk.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    size_t i = 0;
    // The first match wins, so of two siblings with the same name the second can't be reached.
    while (i < list->size() && (*list)[i].at("name") != name)
      ++i;
    // A path that matches nothing is a mistake in the test's own table. It is thrown as
    // out_of_range and not as ContentError, so it can't pass for the error under test.
    if (i == list->size()) throw std::out_of_range("no widget '" + std::string(path) + "'");
    pointer += member + std::to_string(i);
    // Leaves before the descent, so the last widget needs no children.
    if (end == path.size()) break;
    const json& found = (*list)[i];
    // Canvases keep their contents under widgets, and widgets keep theirs under children. An entry
    // with neither makes at() throw, since the path still has names to match.
    list = found.contains("widgets") ? &found.at("widgets") : &found.at("children");
    member = found.contains("widgets") ? "/widgets/" : "/children/";
    start = end + 1;
  }
  return pointer;
}

// The reference points into doc, so what is changed through it is what edit() writes back. It is
// meant for use at once: adding to or erasing from the array around the widget can leave it
// dangling.
json& widget(json& doc, std::string_view path) {
  return doc.at(json::json_pointer(widgetPointer(doc, path)));
}

// Takes the widget at `path` out of its parent.
void eraseWidget(json& doc, std::string_view path) {
  const std::string pointer = widgetPointer(doc, path);
  // A pointer such as /canvases/0/widgets/3 splits at its last slash into the array
  // /canvases/0/widgets and the index 3. Erasing by number moves the later siblings down by one,
  // so pointers to them taken earlier no longer fit.
  const size_t cut = pointer.rfind('/');
  doc.at(json::json_pointer(pointer.substr(0, cut))).erase(std::stoul(pointer.substr(cut + 1)));
}

// One row of the table: a file, what to do to it and the error that must come back. WrongType, for
// one, writes the text 'lots' to cashEarned of levels[2]; the error must then name
// passenger_transport.json, the place /levels/2/cashEarned and a problem saying it should be a
// whole number.
struct Fault {
  // Becomes part of the gtest name, so it must be unique in the table and made of letters, digits
  // and underscores.
  const char* name;
  // Path within the content folder. The test looks for its last part alone in the error's file, so
  // the folder is not checked.
  const char* file;
  // Gets the parsed file. Brackets on a missing key add it and erase() on one does nothing, so a
  // row that falls behind a renamed field may leave the content valid or bring up a different
  // error.
  std::function<void(json&)> change;
  // Where the error points: a JSON pointer, or "@" and a widget's path, which stands for that
  // widget's pointer in the unchanged file.
  const char* place;
  const char* problem;  // a fragment of the message
};

// Indexes count from 0 in the shipped files. Inserting a level, station or prop ahead of one used
// here shifts it, and the change and the place must then follow together. Some rows lean on
// shipped values they don't set: a highest toll of 50 is wrong only while the lowest is above 50,
// and erasing level 19 leaves 19 levels against the 20 in modes.json. A missing key is reported at
// the object that lacks it, so fines is expected at /voiceOvers.
const Fault kFaults[] = {
    {"WrongType", "levels/passenger_transport.json",
     [](json& d) { d["levels"][2]["cashEarned"] = "lots"; }, "/levels/2/cashEarned",
     "should be a whole number, not a text"},
    {"OutOfRange", "buses.json", [](json& d) { d["buses"][1]["vehicle"]["maxSpeed"] = 900; },
     "/buses/1/vehicle/maxSpeed", "should be within"},
    {"UnknownField", "levels/city_mode.json",
     [](json& d) { d["levels"][4]["legs"][0]["isStrat"] = true; }, "/levels/4/legs/0",
     "'isStrat' is not a known field here"},
    {"MissingField", "audio.json", [](json& d) { d["voiceOvers"].erase("fines"); }, "/voiceOvers",
     "'fines' is missing"},
    {"MissingAnchor", "levels/passenger_transport.json",
     [](json& d) { d["levels"][5]["legs"][1]["stop"] = "Stop_Nowhere"; }, "/levels/5/legs/1/stop",
     "no anchor named 'Stop_Nowhere' in Hillway_Day"},
    {"ZoneLegNamesNoZone", "levels/city_mode.json",
     [](json& d) { d["levels"][5]["legs"][0]["zone"] = "Nowhere"; }, "/levels/5/legs/0/zone",
     "names no zone of the level"},
    {"TowLegWithAnObjective", "levels/city_mode.json",
     [](json& d) { d["levels"][3]["legs"][1]["objective"] = "Tow it"; },
     "/levels/3/legs/1/objective", "the coupling moves on to the tow: it shows no objective"},
    {"TrailerToAParkZone", "levels/city_tour.json",
     [](json& d) { d["levels"][0]["cargo"]["zones"][0]["isPark"] = true; },
     "/levels/0/cargo/trailers/0/zone", "is a park zone"},
    {"MissingCargoAnchor", "levels/city_tour.json",
     [](json& d) { d["levels"][0]["cargo"]["trailers"][1]["at"] = "Nowhere"; },
     "/levels/0/cargo/trailers/1/at", "no anchor named 'Nowhere'"},
    {"MissingRaceAnchor", "levels/city_mode.json",
     [](json& d) { d["levels"][7]["race"]["route"][1] = "Stop_Z9_Z8"; }, "/levels/7/race/route/1",
     "no anchor named 'Stop_Z9_Z8'"},
    {"MissingTollAnchor", "levels/passenger_transport.json",
     [](json& d) { d["levels"][2]["tollBooths"][0]["anchor"] = "Toll_Nowhere"; },
     "/levels/2/tollBooths/0/anchor", "no anchor named 'Toll_Nowhere' in Hillway_Day"},
    {"NarrowTollBooth", "levels/passenger_transport.json",
     [](json& d) { d["levels"][2]["tollBooths"][0]["width"] = 1; }, "/levels/2/tollBooths/0/width",
     "should be within"},
    {"StationBayMissing", "environments/Hillway_Day.json",
     [](json& d) { d["stations"][0]["bay"] = "Bay_Nowhere"; }, "/stations/0/bay",
     "no anchor named 'Bay_Nowhere' in Hillway_Day"},
    {"StationBayOutsideItsYard", "environments/CityDayEnvironment.json",
     [](json& d) { d["stations"][1]["bay"] = "Bay_Fuel"; }, "/stations/1/bay",
     "anchor 'Bay_Fuel' lies outside yard 'WashBay'"},
    {"StationDoorOnTheRoad", "environments/Hillway_Day.json",
     [](json& d) { d["stations"][1]["door"]["position"][0] = 7; }, "/stations/1/door",
     "reaches out of yard 'RepairBay'"},
    {"SecondStationOfAKind", "environments/CityDayEnvironment.json",
     [](json& d) { d["stations"][2]["type"] = "wash"; }, "/stations/2/type",
     "a second wash station"},
    {"UnknownStationType", "environments/Hillway_Day.json",
     [](json& d) { d["stations"][0]["type"] = "carWash"; }, "/stations/0/type",
     "should be wash, repair or fuelPump, not 'carWash'"},
    {"UnknownStationSound", "stations.json",
     [](json& d) { d["kinds"]["wash"]["sound"] = "splash"; }, "/kinds/wash/sound",
     "names no clip: 'splash'"},
    {"StationLegWithAStop", "levels/passenger_transport.json",
     [](json& d) { d["levels"][9]["legs"][2]["stop"] = "Stop_A_J"; }, "/levels/9/legs/2",
     "the station leg leads to the station"},
    {"StationLegOutOfRange", "levels/passenger_transport.json",
     [](json& d) { d["levels"][9]["stationLeg"] = 4; }, "/levels/9/stationLeg", "should be within"},
    {"WashAndRepair", "levels/passenger_transport.json",
     [](json& d) { d["levels"][10]["wash"] = true; }, "/levels/10", "'wash' or 'repair', not both"},
    {"WashOnALowFuelLevel", "levels/passenger_transport.json",
     [](json& d) {
       // The clash is between the wash given here and what the shipped level already is, so the
       // error is expected at the level and not at either field.
       d["levels"][4]["wash"] = true;
       d["levels"][4]["stationLeg"] = 1;
     },
     "/levels/4", "no wash or repair"},
    {"StationLegOutsideRouteModes", "levels/license_renewal.json",
     [](json& d) {
       // Two modes may send a level to a station, and this file belongs to neither. The place is
       // therefore the whole level, and the message lists the modes that may.
       d["levels"][0]["repair"] = true;
       d["levels"][0]["stationLeg"] = 0;
     },
     "/levels/0", "only passenger transport and city mode"},
    {"TimeLimitUnderAHiddenTimer", "levels/parking_arena.json",
     [](json& d) {
       // The limit comes with a time of 90, so what is left to refuse is a time limit in a mode
       // that hides the timer.
       d["levels"][4]["timeLimit"] = true;
       d["levels"][4]["totalTime"] = 90;
     },
     "/levels/4/timeLimit", "the mode hides the timer"},
    {"EndBeforeLastLeg", "levels/passenger_transport.json",
     [](json& d) { d["levels"][3]["legs"][1]["isEnd"] = true; }, "/levels/3/legs/1",
     "only the last leg may end the level"},
    {"TooManyPassengers", "levels/passenger_transport.json",
     [](json& d) { d["levels"][0]["legs"][0]["passengers"] = 9; }, "/levels/0/legs/0/passengers",
     "room for 8 waiting passengers"},
    {"NarrowRoad", "environments/Hillway_Day.json", [](json& d) { d["roads"][3]["width"] = 6; },
     "/roads/3/width", "should be within 8"},
    {"SteepRoad", "environments/Hillway_Day.json",
     [](json& d) { d["junctions"][2]["position"][1] = 40; }, "/roads/1", "the road is too steep"},
    {"SurfaceWithoutPicture", "environments/Hillway_Day.json",
     [](json& d) { d["surfaces"]["road"] = "road_missing"; }, "/surfaces/road",
     "no picture 'road_missing.png'"},
    {"HillOnRoad", "environments/Hillway_Day.json",
     [](json& d) {
       // Added at the end, after the shipped hills at 0 to 7, which makes it index 8. One more
       // hill in the shipped file would move it to 9, and the expected place with it.
       d["hills"].push_back(
           {{"position", {0, -0.3, 75}}, {"size", {40, 10, 40}}, {"color", {1, 1, 1}}});
     },
     "/hills/8", "covers a road or junction"},
    {"CrossingWithoutDepth", "environments/CityDayEnvironment.json",
     [](json& d) { d["surfaces"].erase("crossingDepth"); }, "/surfaces",
     "'crossingDepth' should be above 0"},
    {"RainLookOutOfRange", "gameplay.json",
     [](json& d) { d["weather"][0]["rainLook"]["light"] = 2; }, "/weather/0/rainLook/light",
     "should be within"},
    {"PropOnRoad", "environments/CityDayEnvironment.json",
     [](json& d) {
       // Added at the end too, but the expected place stops at /props/, so the row holds however
       // many props the environment has. The test's prefix match allows this.
       d["props"].push_back({{"kind", "building"},
                             {"position", {0, 0, 60}},
                             {"size", {10, 10, 10}},
                             {"yaw", 0},
                             {"color", {1, 1, 1}}});
     },
     "/props/", "stands on a road"},
    {"AnchorOffRoad", "environments/Hillway_Day.json",
     [](json& d) {
       d["anchors"][0]["position"] = {60, 0, 60};
     },
     "/anchors/0", "does not lie on a road"},
    {"MissingWidget", "hud.json", [](json& d) { eraseWidget(d, "Panels/Objective/OkButton"); },
     "/canvases", "Panels/Objective/OkButton"},
    {"UnknownClip", "audio.json", [](json& d) { d["soundManager"]["clips"]["hit"] = "bang"; },
     "/soundManager/clips", "names no clip: 'bang'"},
    {"WrongEnvironment", "levels/city_mode.json", [](json& d) { d["environment"] = "Hillway_Day"; },
     "/environment", "is driven in 'CityDayEnvironment'"},
    {"WidgetWithoutPicture", "hud.json",
     [](json& d) { widget(d, "HUD/Top/Cash")["sprite"] = "coin_bag"; }, "@HUD/Top/Cash",
     "no picture 'coin_bag.png' in "},
    {"ControllerSpriteWithoutPicture", "gameplay.json",
     [](json& d) { d["controller"]["washSprite"] = "car_wash"; }, "/controller/washSprite",
     "no picture 'car_wash.png' in "},
    {"StretchedAndAnchored", "hud.json",
     [](json& d) {
       // The row only adds the anchor: it relies on Panels/Loading being a stretched widget in the
       // shipped file.
       widget(d, "Panels/Loading")["anchor"] = {0.5, 0.5};
     },
     "@Panels/Loading", "a stretched widget has no anchor"},
    {"ButtonLettingClicksThrough", "hud.json",
     [](json& d) { widget(d, "Panels/Objective/OkButton")["catchesClicks"] = false; },
     "@Panels/Objective/OkButton", "a button always catches clicks"},
    {"StationIconWithoutPicture", "stations.json",
     [](json& d) { d["kinds"]["fuelPump"]["mapIcon"] = "pump"; }, "/kinds/fuelPump/mapIcon",
     "no picture 'pump.png' in "},
    {"SpriteOutsideTheFolder", "gameplay.json",
     [](json& d) { d["minimap"]["opponentSprite"] = "../hud"; }, "/minimap/opponentSprite",
     "'../hud' cannot name a picture"},
    {"ModeLevelCountDisagrees", "levels/passenger_transport.json",
     [](json& d) { d["levels"].erase(19); }, "",
     "holds 19 levels; modes.json gives passenger transport 20"},
    {"NextCapPastTheLastLevel", "modes.json",
     [](json& d) { d["modes"][4]["next"]["advancesUpTo"] = 9; }, "/modes/4/next/advancesUpTo",
     "should be within"},
    {"NegativeProgressCap", "modes.json", [](json& d) { d["modes"][1]["progressUpTo"] = -1; },
     "/modes/1/progressUpTo", "should be within"},
    {"NextOnAOneLevelMode", "modes.json",
     [](json& d) {
       // Mode 5 has a single level, so the object is refused as a whole and the place names it,
       // not one of its two fields.
       d["modes"][5]["next"] = {{"advancesUpTo", 0}, {"homePastIt", false}};
     },
     "/modes/5/next", "a mode of one level has no next level"},
    {"UnknownModeField", "modes.json", [](json& d) { d["modes"][2]["freeRaoming"] = true; },
     "/modes/2", "'freeRaoming' is not a known field here"},
    {"FreeRoamingWithLevels", "modes.json", [](json& d) { d["modes"][5]["levelCount"] = 2; },
     "/modes/5", "a free-roaming mode has exactly one level"},
    {"UnknownUnlockKind", "modes.json", [](json& d) { d["modes"][2]["unlock"]["kind"] = "paid"; },
     "/modes/2/unlock", "should be always, progress or timed, not 'paid'"},
    {"UnlockedByItself", "modes.json", [](json& d) { d["modes"][1]["unlock"]["byMode"] = 1; },
     "/modes/1/unlock", "'byMode' should name another mode of the table, not 1"},
    {"UnlockCountPastTheLevels", "modes.json",
     [](json& d) { d["modes"][5]["unlock"]["count"] = 11; }, "/modes/5/unlock",
     "'count' 11 is past the 10 levels of city mode"},
    {"TwoUnlocksAnnouncedAlike", "modes.json",
     [](json& d) { d["modes"][5]["unlock"]["announcementId"] = 1; }, "/modes/5/unlock",
     "a second unlock with 'announcementId' 1"},
    {"TwoLicenseRenewals", "modes.json", [](json& d) { d["modes"][0]["licenseRenewal"] = true; },
     "", "exactly one mode should set 'licenseRenewal', not 2"},
    {"NoModeAsksForTheLicense", "modes.json",
     [](json& d) { d["modes"][0]["asksForLicense"] = false; }, "",
     "exactly one mode should set 'asksForLicense', not 0"},
    {"ArenaInAnAddedEnvironment", "levels/parking_arena.json",
     [](json& d) { d["environment"] = "Hillway_Day"; }, "/environment",
     "the parking arena has an environment of its own"},
    {"TimeRewardDividedByZero", "gameplay.json", [](json& d) { d["report"]["secondsPerCoin"] = 0; },
     "/report/secondsPerCoin", "should be within"},
    {"TollRangeUpsideDown", "gameplay.json", [](json& d) { d["tolls"]["highest"] = 50; },
     "/tolls/highest", "should not be below 'lowest'"},
    {"TollStepThatNeverComesUp", "gameplay.json",
     [](json& d) {
       // The multiples of 10 nearest the range are 100 and 110, and both miss 101 to 109. Since
       // 101 is below 109, the rule behind TollRangeUpsideDown is kept and the error lands on the
       // step. The whole tolls object is replaced, so these three fields are all it holds.
       d["tolls"] = {{"lowest", 101}, {"highest", 109}, {"step", 10}};
     },
     "/tolls/step", "has no multiple from 'lowest' to 'highest'"},
    {"NegativeFare", "gameplay.json", [](json& d) { d["passengers"]["fare"] = -10; },
     "/passengers/fare", "should be within"},
    {"EngineBadgePastFullHealth", "gameplay.json",
     [](json& d) { d["helpOffers"]["engineAlertShare"] = 1.5; }, "/helpOffers/engineAlertShare",
     "should be within"},
    {"MenuWithoutItsPlayButton", "menu.json",
     [](json& d) { eraseWidget(d, "MainMenuCanvas/StartPanel/PlayButton"); }, "/canvases",
     "the menu needs a widget at 'MainMenuCanvas/StartPanel/PlayButton'"},
    {"CardOfAModeTheTableLacks", "menu-setup.json", [](json& d) { d["modeCards"][0]["mode"] = 6; },
     "/modeCards/0/mode", "should be within"},
    {"TwoCardsForOneMode", "menu-setup.json", [](json& d) { d["modeCards"][1]["mode"] = 0; },
     "/modeCards/1/mode", "a second entry for mode 0"},
    {"TimedModeWithoutItsCountdown", "menu-setup.json",
     [](json& d) { d["modeCards"][2].erase("timedUnlock"); }, "/modeCards/2",
     "a mode opened by time needs its 'timedUnlock'"},
    {"TrialOfAnOpenMode", "menu-setup.json",
     [](json& d) { d["modeCards"][0]["trial"] = "ModeSelection/ParkingCard/Lock/TryButton"; },
     "/modeCards/0/trial", "only a mode opened by progress can be tried"},
    {"LevelListOfAFreeRoamingMode", "menu-setup.json",
     [](json& d) { d["levelPanels"][0]["mode"] = 2; }, "/levelPanels/0/mode",
     "a free-roaming mode has no level list"},
    {"LevelPanelWithoutItsGrid", "menu-setup.json",
     [](json& d) { d["levelPanels"][0]["panel"] = "ModeSelection"; }, "/levelPanels/0/panel",
     "names 'ModeSelection/Grid', which menu.json does not have"},
    {"CooldownSharingTheCardsKey", "menu-setup.json",
     [](json& d) { d["coinCooldown"]["unlockKey"] = "UNLOCK_STATUS_"; }, "/coinCooldown",
     "shares a stored key with the lock of mode 2"},
    {"AvatarWithoutAButton", "menu-setup.json",
     [](json& d) { d["profile"]["avatars"].push_back("avatar_0"); }, "/profile/avatars",
     "5 avatars, but 'MainMenuCanvas/ProfilePanel/Avatars' in menu.json has 4 buttons"},
    {"TwoLevelMarkers", "menu-setup.json", [](json& d) { d["levelEntry"]["markers"].erase(2); },
     "/levelEntry/markers", "needs three sprites"},
    {"MenuBuySoundUndefined", "menu-setup.json", [](json& d) { d["buySound"] = "kaching"; },
     "/buySound", "names no clip: 'kaching'"},
    {"AvatarWithoutAPicture", "menu-setup.json",
     [](json& d) { d["profile"]["avatars"][3] = "avatar_9"; }, "/profile/avatars/3",
     "no picture 'avatar_9.png'"},
    {"UpgradeFromAnotherUnit", "buses.json",
     [](json& d) { d["buses"][0]["tiers"]["acceleration"]["value"] = 40; },
     "/buses/0/tiers/acceleration/value", "should be the vehicle's engineTorque (3600)"},
    {"DoorInTheBodysSide", "buses.json",
     [](json& d) { d["buses"][1]["door"]["position"][0] = 1.225; }, "/buses/1/door/position",
     "the door's outer face (x 1.275000) must stand at least 0.030000 out of the body's side"},
    {"SeatsUnderTheRoof", "buses.json", [](json& d) { d["buses"][0]["seats"]["height"] = 2.0; },
     "/buses/0/seats/height", "a seated passenger's head (3.850000) would stick out of the roof"},
    {"FewerStepsThanBoxes", "buses.json",
     [](json& d) { d["buses"][2]["tiers"]["speed"]["steps"].erase(2); },
     "/buses/2/tiers/speed/steps", "2 steps, but 'MainMenuCanvas/UpgradePanel/Speed/Tiers'"},
    {"HornsOutOfOrder", "garage-items.json",
     [](json& d) { std::swap(d["buses"][1]["horns"][1], d["buses"][1]["horns"][2]); },
     "/buses/1/horns/1/horn", "horn 1 plays 'horn_double', not 'horn_truck'"},
    {"FirstItemNotFree", "garage-items.json",
     [](json& d) { d["buses"][0]["textures"][0]["price"] = 10; }, "/buses/0/textures/0/price",
     "the first item is free"},
    {"ThreeDecals", "garage-items.json", [](json& d) { d["buses"][0]["decals"].erase(3); },
     "/buses/0/decals", "a bus carries 4 decals, not 3"},
    {"GlyphOfAnActionNoOneRemaps", "hud.json",
     [](json& d) { widget(d, "HUD/Top/PauseButton/KeyCap/Glyph")["glyph"] = "paws"; }, "/canvases",
     "the glyph at 'HUD/Top/PauseButton/KeyCap/Glyph' shows 'paws'"},
    {"ControlsPanelWithoutARow", "menu.json",
     [](json& d) { eraseWidget(d, "MainMenuCanvas/Settings/Controls/Rows/horn"); }, "/canvases",
     "needs a row at 'MainMenuCanvas/Settings/Controls/Rows/horn'"},
    {"DrivingKeyNotRemappable", "input/controls.json",
     [](json& d) { d["drivingKeys"][1] = "uiAccept"; }, "/drivingKeys/1",
     "is not one of the remappable actions"},
    {"SensitivityRangeUpsideDown", "input/controls.json",
     [](json& d) { d["padSteer"]["max"] = 0.2; }, "/padSteer/max", "is below min"},
    {"LiveryWithoutAPicture", "garage-items.json",
     [](json& d) { d["buses"][2]["textures"][1]["texture"] = "livery_9"; },
     "/buses/2/textures/1/texture", "no picture 'livery_9.png'"},
    // Along the roads: the coins and the level that counts them go together.
    {"CoinsWithoutCoinCollection", "levels/passenger_transport.json",
     [](json& d) { d["levels"][11]["coinCollection"] = false; }, "/levels/11/roadside",
     "'coins' are counted only on a coin-collection level"},
    {"CoinCollectionWithoutCoins", "levels/passenger_transport.json",
     [](json& d) { d["levels"][0]["coinCollection"] = true; }, "/levels/0",
     "a coin-collection level needs 'coins'"},
    {"CoinCollectionWhereTheCounterHides", "levels/parking_arena.json",
     [](json& d) { d["levels"][0]["coinCollection"] = true; }, "/levels/0/coinCollection",
     "the mode hides the coin counter"},
    {"CoinOffTheRoad", "levels/passenger_transport.json",
     [](json& d) {
       // The message quotes x and z and leaves out the height between them, so this coin appears
       // as (40, 30).
       d["levels"][11]["roadside"]["coins"][1] = {40, 0, 30};
     },
     "/levels/11/roadside/coins/1", "(40, 30) is not on a road"},
    {"FuelCanWithoutFuel", "levels/passenger_transport.json",
     [](json& d) { d["levels"][13]["roadside"]["fuelCans"][0]["fuel"] = 0; },
     "/levels/13/roadside/fuelCans/0/fuel", "should be within"},
    {"CameraAtAMissingAnchor", "levels/passenger_transport.json",
     [](json& d) {
       // The expected place leads all the way down to lookAt and includes the cut scene's own
       // index, since roadside holds a list of them.
       d["levels"][14]["roadside"]["cutScenes"][0]["camera"]["lookAt"] = "Stop_Nowhere";
     },
     "/levels/14/roadside/cutScenes/0/camera/lookAt", "no anchor named 'Stop_Nowhere'"},
    {"CameraStandingStill", "levels/city_mode.json",
     [](json& d) { d["levels"][2]["startingCutscene"]["camera"]["path"].erase(1); },
     "/levels/2/startingCutscene/camera", "'path' needs at least two places"},
    {"EmptyRoadside", "levels/passenger_transport.json",
     [](json& d) { d["levels"][0]["roadside"] = json::object(); }, "/levels/0/roadside",
     "places nothing"},
    {"NoCheckpointDelay", "roadside.json", [](json& d) { d["checkpoint"].erase("delay"); },
     "/checkpoint", "'delay' is missing"},
    {"BonusDayOfNoType", "daily-bonus.json", [](json& d) { d["days"][2]["type"] = "Gems"; },
     "/days/2/type", "'Gems' is no bonus type (Coins, Truck)"},
    {"TruckDayWithoutAPicture", "daily-bonus.json", [](json& d) { d["days"][6]["type"] = "Truck"; },
     "/days/6/type", "'dayButton/icons' has no picture for this type"},
    {"DaysLeftOnNoLabel", "daily-bonus.json",
     [](json& d) { d["remainingDaysTexts"][0] = "DailyBonus/Days"; }, "/remainingDaysTexts/0",
     "names 'DailyBonus/Days', which is no text of menu.json"},
    {"BonusWithoutItsDoublingButton", "menu.json",
     [](json& d) {
       // The dialog is found by name but its button is removed by position: children[3] has to be
       // DoubleButton, the widget the expected message names, and canvases[0] has to be the one
       // holding DailyBonus. If a name stops matching, nothing is removed and the row fails
       // because the content loads.
       for (auto& w : d["canvases"][0]["widgets"])
         if (w["name"] == "DailyBonus")
           for (auto& c : w["children"])
             if (c["name"] == "RewardDialog") c["children"].erase(3);
     },
     "/canvases",
     "the daily bonus needs a widget at 'MainMenuCanvas/DailyBonus/RewardDialog/DoubleButton'"},
    {"ReminderEveryZeroHours", "reminder.json", [](json& d) { d["Hours"] = 0; }, "/Hours",
     "should be within 1..8760"},
    {"BusModelMissing", "buses.json", [](json& d) { d["buses"][1]["model"] = "bus_none.glb"; },
     "/buses/1/model", "bus_none.glb"},
    {"BusModelLeavingItsFolder", "buses.json",
     [](json& d) { d["buses"][0]["model"] = "../buses.json"; }, "/buses/0/model",
     "cannot name a model"},
    {"BusModelWithoutWheels", "buses.json",
     [](json& d) { d["buses"][2]["model"] = "person_slim.glb"; }, "/buses/2/model",
     "has no node 'Wheel'"},
    {"FigureModelWithoutLimbs", "gameplay.json",
     [](json& d) { d["passengers"]["kids"][1]["model"] = "tree_round.glb"; },
     "/passengers/kids/1/model", "has no node 'Body'"},
    {"BuildingsWithoutAModel", "environments/CityDayEnvironment.json",
     [](json& d) { d["propModels"].erase("building"); }, "/props/0", "no model for a building"},
    {"TrafficCarModelWithoutWheels", "road.json",
     [](json& d) { d["trafficCar"]["model"] = "cone.glb"; }, "/trafficCar/model",
     "has no node 'Body'"},
    {"TollBoothModelMissing", "road.json", [](json& d) { d["tollBooth"]["model"] = "none.glb"; },
     "/tollBooth/model", "none.glb"},
    {"FurnitureDrawnTwice", "road.json", [](json& d) { d["furniture"][1]["shape"] = "box"; },
     "/furniture/1", "either a 'model' or a 'shape'"},
    {"StationBuildingModelLeavingItsFolder", "stations.json",
     [](json& d) { d["kinds"]["wash"]["building"]["model"] = "../station.glb"; },
     "/kinds/wash/building/model", "cannot name a model"},
    {"StreetLightsWithoutAModel", "environments/CityDayEnvironment.json",
     [](json& d) { d["propModels"].erase("streetLight"); }, "/props/269",
     "no model for a streetLight"},
    // Prop 6 is a tree on the hill road's verge, 0.05 m under the road; prop 138 a building on
    // a hillside, whose outer corners stand on the ground.
    {"ATreeFloatingOverTheVerge", "environments/Hillway_Day.json",
     [](json& d) { d["props"][6]["position"][1] = 0.5; }, "/props/6/position",
     "not on the ground beneath it (y = -0.05)"},
    {"ABuildingStandingOnAHillsideCorner", "environments/Hillway_Day.json",
     [](json& d) { d["props"][138]["position"][1] = 4.79; }, "/props/138/position",
     "not on the ground beneath it (y = -0.3)"},
};

class BrokenContentFaults : public BrokenContent, public ::testing::WithParamInterface<Fault> {};

// The place is worked out first, then the file is spoiled, loaded and compared. The checks are
// EXPECTs, so a row that fails on the file still shows what came back as place and problem.
TEST_P(BrokenContentFaults, NameFilePlaceAndProblem) {
  const Fault& f = GetParam();
  std::string place = f.place;
  // Resolved before edit(), while the copy is still as shipped: a change that removed or moved the
  // widget would make the walk throw or give another index. substr(1) drops the @.
  if (place.starts_with("@"))
    place = widgetPointer(json::parse(std::ifstream(dir_ / f.file)), place.substr(1));
  edit(f.file, f.change);
  const engine::ContentError e = loadError();
  EXPECT_NE(e.file().find(fs::path(f.file).filename().string()), std::string::npos) << e.file();
  // A prefix match: rfind from 0 tries position 0 alone. The error may point deeper than the row
  // asks, so /hills/8 accepts /hills/8/position, while an error further up, at /hills, fails.
  EXPECT_EQ(e.place().rfind(place, 0), 0u) << e.place();
  EXPECT_NE(e.problem().find(f.problem), std::string::npos) << e.problem();
}

// Each row becomes a test of its own, named after it, so one fault can be run alone with a gtest
// filter.
INSTANTIATE_TEST_SUITE_P(Table, BrokenContentFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& p) { return std::string(p.param.name); });

// A model file that is not a model: the content naming it, and what is wrong with the file.
TEST_F(BrokenContent, AMalformedModelIsNamedWhereItIsUsed) {
  // Five bytes: the four letters that open a binary glTF file and one more, well short of its
  // 12-byte header. The file is there and starts right, which sets this apart from the rows whose
  // model is missing. trunc drops the old content.
  std::ofstream(dir_ / "models" / "cone.glb", std::ios::binary | std::ios::trunc) << "glTF?";
  const engine::ContentError e = loadError();
  // The changed file is cone.glb, yet the error has to name the environment that uses it, at entry
  // 0 of its cone list. The model's own name is looked for in the problem.
  EXPECT_NE(e.file().find("ParkingArena.json"), std::string::npos) << e.file();
  EXPECT_EQ(e.place(), "/propModels/cone/0");
  EXPECT_NE(e.problem().find("cone.glb"), std::string::npos) << e.problem();
}

// The level names the fault: its environment lacks the station its leg leads to.
TEST_F(BrokenContent, WashLevelWithoutAWashStation) {
  // Station 0 has to be the wash station for the message below. levels[9] asks for a wash, so
  // taking it out breaks a level in a file that was not touched.
  edit("environments/Hillway_Day.json", [](json& d) { d["stations"].erase(0); });
  const engine::ContentError e = loadError();
  EXPECT_NE(e.file().find("passenger_transport.json"), std::string::npos) << e.file();
  EXPECT_EQ(e.place(), "/levels/9/wash");
  EXPECT_EQ(e.problem(), "Hillway_Day has no wash station");
}

TEST_F(BrokenContent, ARemovedPictureIsNamedWhereTheHudUsesIt) {
  // The picture goes and the widget stays, the reverse of WidgetWithoutPicture, which leaves the
  // pictures alone and changes the name.
  fs::remove(dir_ / "sprites" / "pedal_gas.png");
  const engine::ContentError e = loadError();
  EXPECT_NE(e.file().find("hud.json"), std::string::npos) << e.file();
  EXPECT_EQ(e.problem(), "no picture 'pedal_gas.png' in " + (dir_ / "sprites").string());
}

TEST_F(BrokenContent, MissingModeFileIsNamed) {
  // The mode table is left as it was, so mode 3 is still listed but has no levels to go with it.
  fs::remove(dir_ / "levels" / "license_renewal.json");
  const engine::ContentError e = loadError();
  EXPECT_EQ(e.problem(), "no level file for mode 3");
}

// A mode table that disagrees with a level file is named in the level file, whose levels the
// message counts against the table's.
TEST_F(BrokenContent, ALevelCountTheLevelFileDoesNotHold) {
  // The table now says 12 while parking_arena.json still holds 10. ModeLevelCountDisagrees makes
  // the same clash from the other side, by erasing a level; both times the level file is the one
  // named.
  edit("modes.json", [](json& d) { d["modes"][1]["levelCount"] = 12; });
  const engine::ContentError e = loadError();
  EXPECT_NE(e.file().find("parking_arena.json"), std::string::npos) << e.file();
  EXPECT_EQ(e.problem(), "holds 10 levels; modes.json gives parking arena 12");
}

TEST_F(BrokenContent, ALevelFileForAModeTheTableLacks) {
  // Mode 5 is the last in the table, so erasing it renumbers no other mode, and city_tour.json is
  // the file left pointing at a mode that is gone.
  edit("modes.json", [](json& d) { d["modes"].erase(5); });
  const engine::ContentError e = loadError();
  EXPECT_NE(e.file().find("city_tour.json"), std::string::npos) << e.file();
  EXPECT_EQ(e.place(), "/mode");
  EXPECT_EQ(e.problem(), "modes.json has no mode 5");
}

}  // namespace
