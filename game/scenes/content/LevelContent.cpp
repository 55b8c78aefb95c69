/*
 * Reads one mode's level file into a ModeContent and refuses levels whose parts contradict each
 * other. loadMode looks up the mode's entry in the table, checks the number of levels against it
 * and runs readLevel on each. The order inside readLevel matters: the legs come before the station
 * leg, which needs their count, the station leg before checkLegs, which treats it apart, and the
 * cargo before checkCargoLegs. Small readers turn single nodes into structs and check what one
 * node can tell; the check functions compare legs with each other, with the mode and with the
 * cargo.
 */
#include "game/scenes/content/LevelContent.h"

#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"

namespace game {

using engine::ContentNode;

namespace {

constexpr int kMaxPassengersAtStop = 40;
constexpr int kMaxModeNumber = 1000;

LegContent readLeg(const ContentNode& n) {
  LegContent l;
  l.objective = n.text("objective");
  l.objectiveSound = n.text("objectiveSound", "");
  l.stop = n.text("stop", "");
  l.zone = n.text("zone", "");
  l.couple = n.text("couple", "");
  // A zone or coupling leg is no stop: its stop flags may be left out.
  const bool cargo = !l.zone.empty() || !l.couple.empty();
  // On a cargo leg a missing flag counts as false; on any other leg the flag is read without a
  // default.
  const auto flag = [&](const char* key) { return cargo ? n.flag(key, false) : n.flag(key); };
  l.isStart = flag("isStart");
  l.isEnd = flag("isEnd");
  l.isFuel = flag("isFuel");
  l.isRefreshment = flag("isRefreshment");
  l.isParking = flag("isParking");
  l.passengers = cargo ? n.integer("passengers", 0, kMaxPassengersAtStop, 0)
                       : n.integer("passengers", 0, kMaxPassengersAtStop);
  n.finish();
  // Adding the three tests as 0 or 1 counts the places named: 'stop' and 'zone' together give 2
  // and fail. A count of 0 passes here, since station legs and free-roaming legs name no stop;
  // checkLegs asks for one where it is needed.
  if (static_cast<int>(!l.stop.empty()) + static_cast<int>(!l.zone.empty()) +
          static_cast<int>(!l.couple.empty()) >
      1)
    n.fail("a leg leads to one place: a 'stop', a 'zone' or a trailer to 'couple'");
  if ((!l.zone.empty() || !l.couple.empty()) &&
      (l.isStart || l.isEnd || l.isFuel || l.isRefreshment || l.isParking || l.passengers > 0))
    n.fail("a zone or coupling leg has no stop flags or passengers");
  // Together this check and the next tie the flag to the count: isStart holds exactly when
  // passengers is above 0.
  if (l.passengers > 0 && !l.isStart) n.fail("passengers wait only at a boarding stop (isStart)");
  if (l.isStart && l.passengers == 0) n.fail("a boarding stop (isStart) needs passengers waiting");
  if (l.isFuel && (l.isStart || l.isEnd)) n.fail("a fuel stop takes no passengers on or off");
  if (l.isRefreshment && (l.isStart || l.isEnd))
    n.fail("a refreshment stop takes no passengers on or off");
  if (l.isParking && (l.isStart || l.isEnd || l.isFuel || l.isRefreshment))
    n.fail("a parking finish is a stop of its own kind");
  return l;
}

WeatherContent readWeather(const ContentNode& n) {
  WeatherContent w;
  const std::string kind = n.text("kind");
  if (kind == "wind") {
    w.wind = true;
  } else if (kind == "rain") {
    w.rain = true;
  } else if (kind != "none") {
    n.fail("'kind' should be none, wind or rain, not '" + kind + "'");
  }
  w.alwaysOn = n.flag("alwaysOn");
  w.delay = n.number("delay", 0, 3600);
  w.stay = n.number("stay", 0, 3600);
  n.finish();
  // Both times count from the start of a cycle: delay 20 and stay 50 give 20 dry seconds and then
  // 30 of weather, while delay 20 and stay 20 would give none. Weather that is always on, or none
  // at all, is not held to this.
  if ((w.wind || w.rain) && !w.alwaysOn && w.stay <= w.delay)
    n.fail("'stay' should come after 'delay', or the weather never shows");
  return w;
}

RaceContent readRace(const ContentNode& n) {
  RaceContent r;
  r.countDown = n.integer("countDown", 1, 10);
  r.opponentBus = n.integer("opponentBus", 0, 100);
  r.opponentSpawn = readName(n, "opponentSpawn");
  r.route = readNames(n, "route");
  if (r.route.empty()) n.fail("'route' needs at least one anchor");
  r.opponentSpeed = n.number("opponentSpeed", 5, 150);
  r.failPosition = readName(n, "failPosition");
  r.failCutsceneDuration = n.number("failCutsceneDuration", 0, 60);
  n.finish();
  return r;
}

PickupContent readPickup(const ContentNode& n) {
  PickupContent p{readName(n, "pickup"), readName(n, "drop"),
                  n.integer("passengers", 1, kMaxPassengersAtStop)};
  n.finish();
  return p;
}

TollBoothContent readTollBooth(const ContentNode& n) {
  TollBoothContent b{readName(n, "anchor"), n.number("width", 4, 40),
                     n.number("barrierSeconds", 0.1f, 10)};
  n.finish();
  return b;
}

// The order of a level's stops: only the last leg may end the level.
void checkLegs(const ContentNode& level, const std::vector<ContentNode>& nodes,
               const LevelContent& l, const ModeInfo& mode) {
  // Throws on an empty list first, so that the code after this call in readLevel can count on at
  // least one leg.
  if (l.legs.empty()) level.fail("'legs' needs at least one leg");
  // Passengers who boarded on the legs before the current one. Nothing is taken off it, as a leg
  // with isEnd can only be the last.
  int seated = 0;
  for (size_t i = 0; i < l.legs.size(); ++i) {
    const LegContent& leg = l.legs[i];
    const bool last = i + 1 == l.legs.size();
    // stationLeg is -1 on levels without a station, which no index equals. The station leg skips
    // the rest because the level finds its destination at the start, so a missing 'stop' is right
    // here.
    if (static_cast<int>(i) == l.stationLeg) {
      if (!leg.stop.empty() || leg.isStart || leg.isEnd || leg.isFuel || leg.isRefreshment ||
          leg.isParking)
        nodes[i].fail("the station leg leads to the station: it has no 'stop' or stop flags");
      if (last) nodes[i].fail("the station leg cannot be the last: the last leg ends the level");
      continue;
    }
    if (mode.freeRoaming) {
      if (!leg.stop.empty() || leg.isStart || leg.isEnd || leg.isFuel || leg.isParking ||
          leg.isRefreshment)
        nodes[i].fail("free drive and city tour legs have no stop: the pickups lead the way");
      continue;
    }
    if (!leg.zone.empty() || !leg.couple.empty()) continue;  // checked with the cargo
    if (leg.stop.empty()) nodes[i].fail("'stop' is missing");
    if (!last && (leg.isEnd || leg.isParking))
      nodes[i].fail("only the last leg may end the level (isEnd or isParking)");
    // Checked before this leg's own passengers are added: with 12 boarded on the first leg and a
    // refreshment stop on the second, seated is 12 and the stop passes, but as the first leg it
    // finds 0 and fails.
    if (leg.isRefreshment && seated == 0)
      nodes[i].fail("a refreshment stop needs passengers in the bus");
    seated += leg.passengers;
    if (last && !l.race && !leg.isEnd && !leg.isParking)
      nodes[i].fail("the last leg must end the level (isEnd or isParking)");
    // The finish line of a race still needs its 'stop', checked above; it just carries none of
    // these flags, so the rule for the last leg of other levels is turned round.
    if (last && l.race && (leg.isStart || leg.isEnd || leg.isFuel || leg.isParking))
      nodes[i].fail("the last leg of a race is its finish line, not a stop");
  }
  // legs[0] can be read here because an empty list has already failed.
  if (mode.oneParkingLeg && (l.legs.size() != 1 || !l.legs[0].isParking))
    level.fail("a parking or license level is one leg ending at a parking finish");
}

// Zone and coupling legs name the level's cargo. A coupling ends the level when it is the only
// leg; otherwise the next leg is the tow to the trailer's drop zone, with no objective of its own
// (the coupling moves on to it). A zone ends the level, so it is the last leg.
void checkCargoLegs(const ContentNode& n, const LevelContent& l) {
  // The nodes are fetched again only so that an error can point at the leg; they run in step with
  // l.legs, which was filled from the same list.
  const auto nodes = n.items("legs");
  for (size_t i = 0; i < l.legs.size(); ++i) {
    const LegContent& leg = l.legs[i];
    const bool last = i + 1 == l.legs.size();
    if (!leg.zone.empty()) {
      if (l.cargo.zone(leg.zone) == nullptr)
        nodes[i].field("zone").fail("names no zone of the level");
      if (!last) nodes[i].fail("a zone ends the level: only the last leg leads to one");
    }
    if (leg.couple.empty()) continue;
    const TrailerContent* trailer = l.cargo.trailer(leg.couple);
    if (trailer == nullptr) nodes[i].field("couple").fail("names no trailer of the level");
    if (last && l.legs.size() > 1)
      nodes[i].fail("a coupling on the last leg of several has no leg to tow the trailer on");
    // A single coupling leg gets here with last set and is done; past this line legs[i + 1]
    // exists. For the two legs couple and zone, the first must name a trailer whose zone is the
    // one in the second.
    if (last) continue;
    const LegContent& tow = l.legs[i + 1];
    if (tow.zone != trailer->zone || trailer->zone.empty())
      nodes[i + 1].fail("after a coupling the next leg tows the trailer to its zone ('" +
                        trailer->zone + "')");
    if (!tow.objective.empty())
      nodes[i + 1]
          .field("objective")
          .fail("the coupling moves on to the tow: it shows no objective");
  }
}

// A wash or repair level: one station leg, whose destination the level finds at its start.
void readStationLevel(const ContentNode& n, LevelContent& l, const ModeInfo& mode) {
  l.wash = n.flag("wash", false);
  l.repair = n.flag("repair", false);
  // On a level with neither flag the 'stationLeg' field is not read and l.stationLeg stays -1.
  if (!l.wash && !l.repair) return;
  if (l.wash && l.repair) n.fail("a level has one station leg: 'wash' or 'repair', not both");
  // The level's one station leg index serves its refuel leg too.
  if (l.lowFuel) n.fail("a low-fuel level's station leg is its fuel stop: no wash or repair");
  // The station is the destination of a leg, which only guided legs lead the bus to.
  if (!mode.guidesLegs) n.fail("only passenger transport and city mode lead a leg to a station");
  // Without this the upper limit of the next read would be -1.
  if (l.legs.empty()) return;  // reported by checkLegs
  l.stationLeg = n.integer("stationLeg", 0, static_cast<int>(l.legs.size()) - 1);
}

// What lies along the roads, the coin-collection flag that counts its coins, and the starting
// cut-scene.
void readRoadsideOf(const ContentNode& n, LevelContent& l, const ModeInfo& mode) {
  l.coinCollection = n.flag("coinCollection", false);
  if (l.coinCollection && !mode.showsTimer)
    n.field("coinCollection").fail("the mode hides the coin counter: the coins would go unseen");
  if (const auto roadside = n.childIfPresent("roadside")) l.roadside = readRoadside(*roadside);
  // Coins and the flag go together: each without the other is an error.
  if (l.coinCollection && l.roadside.coins.empty())
    n.fail("a coin-collection level needs 'coins' in its 'roadside'");
  if (!l.coinCollection && !l.roadside.coins.empty())
    n.field("roadside").fail("'coins' are counted only on a coin-collection level");
  if (const auto cut = n.childIfPresent("startingCutscene"))
    l.startingCutscene = readStartingCutScene(*cut);
}

LevelContent readLevel(const ContentNode& n, const ModeInfo& mode) {
  LevelContent l;
  l.spawn = readName(n, "spawn");
  l.cashEarned = n.integer("cashEarned", 0, 1000000);
  l.timeLimit = n.flag("timeLimit");
  l.totalTime = n.number("totalTime", 0, 36000);
  // The range starts at 0 so that levels without a time limit can give that; with a limit, less
  // than 10 s is refused.
  if (l.timeLimit && l.totalTime < 10) n.fail("a time limit needs 'totalTime' of 10 s or more");
  if (l.timeLimit && !mode.showsTimer)
    n.field("timeLimit").fail("the mode hides the timer: a time limit here would run out unseen");
  l.lowFuel = n.flag("lowFuel");
  l.fuel = n.number("fuel", 0, 1000);
  if (l.lowFuel && l.fuel <= 0) n.fail("a low-fuel level needs some 'fuel' to start with");
  l.weather = readWeather(n.child("weather"));
  l.prisoners = n.flag("prisoners");
  l.kids = n.flag("kids");
  if (l.prisoners && l.kids) n.fail("a level carries prisoners or kids, not both");
  l.brakesFail = n.flag("brakesFail");
  l.speedLimit = n.flag("speedLimit");
  l.trafficLights = n.flag("trafficLights");
  l.radioStation = n.integer("radioStation", 0, 100);
  if (const auto race = n.childIfPresent("race")) l.race = readRace(*race);
  const auto legs = n.items("legs");
  for (const auto& leg : legs)
    l.legs.push_back(readLeg(leg));
  readStationLevel(n, l, mode);
  checkLegs(n, legs, l, mode);
  if (l.lowFuel) {
    // checkLegs has thrown on an empty list by now, so the upper limit is at least 0. Levels
    // without lowFuel do not read 'fuelLeg'.
    l.fuelLeg = n.integer("fuelLeg", 0, static_cast<int>(l.legs.size()) - 1);
    if (!l.legs[static_cast<size_t>(l.fuelLeg)].isFuel)
      n.fail("'fuelLeg' should name a fuel stop (isFuel)");
  }
  const auto pickups = n.itemsOrEmpty("pickups");
  for (const auto& p : pickups)
    l.pickups.push_back(readPickup(p));
  if (mode.freeRoaming && l.pickups.empty()) n.fail("free drive and city tour need 'pickups'");
  if (!mode.freeRoaming && !l.pickups.empty())
    n.fail("'pickups' belong to free drive and city tour only");
  for (const auto& b : n.itemsOrEmpty("tollBooths"))
    l.tollBooths.push_back(readTollBooth(b));
  // The road reader is told whether the level has traffic lights, so that flag has to be read
  // before this.
  if (const auto road = n.childIfPresent("road")) l.road = readRoad(*road, l.trafficLights);
  if (const auto cargo = n.childIfPresent("cargo")) l.cargo = readLevelCargo(*cargo);
  checkCargoLegs(n, l);
  readRoadsideOf(n, l, mode);
  n.finish();
  return l;
}

}  // namespace

ModeContent loadMode(const std::filesystem::path& file, const ModeTable& table) {
  const ContentNode root = ContentNode::load(file);
  ModeContent m;
  m.file = file;
  m.mode = root.integer("mode", 0, kMaxModeNumber);
  if (!table.contains(m.mode))
    root.field("mode").fail("modes.json has no mode " + std::to_string(m.mode));
  const ModeInfo& info = table[m.mode];
  m.environment = readName(root, "environment");
  const auto levels = root.items("levels");
  const auto count = static_cast<size_t>(info.levelCount);
  // With a levelCount of 10, a file of 12 levels passes where more are allowed and fails where
  // they are not; 9 levels fail in both cases.
  if (info.moreLevelsAllowed ? levels.size() < count : levels.size() != count)
    root.fail("holds " + std::to_string(levels.size()) + " levels; modes.json gives " + info.name +
              (info.moreLevelsAllowed ? " at least " : " ") + std::to_string(count));
  for (const auto& l : levels)
    m.levels.push_back(readLevel(l, info));
  root.finish();
  return m;
}

}  // namespace game
