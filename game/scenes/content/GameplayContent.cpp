/*
 * Turns the gameplay settings file into one GameplayContent value. loadGameplay creates the result
 * and walks the root's sections; the larger ones go to helpers that write into it by reference,
 * while figures and readAtmosphere return values for their caller to place. Numbers are read with
 * their permitted range, and rules that join several values are checked once those values are in.
 * A node with named fields is finished after its last read, children before their parent, so a new
 * field must be read before the finish() of its node.
 */
#include "game/scenes/content/GameplayContent.h"

#include <algorithm>
#include <tuple>

#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"
#include "game/scenes/content/ModelNames.h"

namespace game {

using engine::ContentNode;

namespace {

constexpr float kLocal = 100;  // metres any object-local offset may reach

// The minimum is checked on the whole list by count alone, so two entries with the same name count
// as two: with atLeast 4, three entries fail and four pass.
std::vector<FigureContent> figures(const ContentNode& n, std::string_view key, size_t atLeast,
                                   const std::filesystem::path& models) {
  std::vector<FigureContent> out;
  for (const auto& f : n.items(key)) {
    // The braces fill FigureContent by position, so the order here must stay that of its fields.
    out.push_back({readName(f, "name"), f.color("color"), f.number("height", 0.5f, 2.5f),
                   readModel(f, "model", models, {"Body", "LegL", "LegR", "ArmL", "ArmR"})});
    f.finish();
  }
  if (out.size() < atLeast)
    n.fail("'" + std::string(key) + "' needs at least " + std::to_string(atLeast) + " figures");
  return out;
}

void readController(const ContentNode& n, GameplayContent& g) {
  g.randomVoiceoverDelay = n.number("randomVoiceoverDelay", 0, 3600);
  g.refreshmentDelay = n.integer("refreshmentDelay", 1, 600);
  g.pathHeightOffset = n.number("pathHeightOffset", 0, 10);
  for (const auto& c : n.items("arrowColors"))
    g.arrowColors.push_back(c.asColor());
  // An empty list is refused here, so users of arrowColors can rely on a first entry.
  if (g.arrowColors.empty()) n.fail("'arrowColors' needs at least one colour");
  g.arrowMaterial = readName(n, "arrowMaterial");
  // The sprites are read with g.sprites at hand, the one list of mentions that the minimap section
  // shares too.
  g.parkingIcon = readSprite(n, "parkingIcon", true, g.sprites);
  g.levelCompleteSprite = readSprite(n, "levelCompleteSprite", true, g.sprites);
  g.washSprite = readSprite(n, "washSprite", true, g.sprites);
  g.repairSprite = readSprite(n, "repairSprite", true, g.sprites);
  g.scaredFont = readName(n, "scaredFont");
  g.happyFont = readName(n, "happyFont");
  g.challanAmount = n.integer("challanAmount", 0, 1000000);
  g.tollAmount = n.integer("tollAmount", 0, 1000000);
  g.fuelPrice = n.integer("fuelPrice", 0, 1000000);
  // Starts at 1, so a purchase brings some fuel even where fuelPrice is 0.
  g.fuelBought = n.number("fuelBought", 1, 1000);
  g.licenseReward = n.integer("licenseReward", 0, 1000000);
  g.doubleLicenseReward = n.integer("doubleLicenseReward", 0, 1000000);
  n.finish();
}

void readReport(const ContentNode& n, GameplayContent& g) {
  g.seatBeltFineCoins = n.integer("seatBeltFine", 0, 100000);
  g.fuelUnitCoins = n.integer("fuelUnit", 0, 100000);
  g.hitCoins = n.integer("hit", 0, 100000);
  // This rate runs the other way round, seconds for one coin instead of coins for something, so
  // its lowest value is 1 where the others may be 0.
  g.secondsPerTimeCoin = n.integer("secondsPerCoin", 1, 3600);
  g.speedStarCoins = n.integer("speedStar", 0, 100000);
  n.finish();
}

// Reads the fee range and its step, then makes sure that a fee can be drawn at all. Equal bounds
// are allowed as long as that one value is a multiple of the step.
void readTolls(const ContentNode& n, GameplayContent& g) {
  g.lowestToll = n.integer("lowest", 0, 1000000);
  g.highestToll = n.integer("highest", 0, 1000000);
  // Must not be 0, because the rounding below divides by it.
  g.tollStep = n.integer("step", 1, 1000000);
  if (g.highestToll < g.lowestToll) n.field("highest").fail("should not be below 'lowest'");
  // The fee is drawn until a multiple of the step comes up: one must lie in the range.
  const int firstMultiple = (g.lowestToll + g.tollStep - 1) / g.tollStep * g.tollStep;
  // firstMultiple is 'lowest' rounded up to the step. With lowest 101 and step 10 it is 110 / 10 *
  // 10 = 110, so a highest of 109 fails and 110 passes. A lowest of 0 gives 0, which fits any
  // step.
  if (firstMultiple > g.highestToll)
    n.field("step").fail("has no multiple from 'lowest' to 'highest'");
  n.finish();
}

void readStops(const ContentNode& n, GameplayContent& g, const std::filesystem::path& models) {
  g.stopTrigger = readVec3(n, "trigger", 0.5f, 50);
  const ContentNode marker = n.child("marker");
  g.markerSize = readVec3(marker, "size", 0.01f, 50);
  g.markerColor = marker.color("color");
  g.markerLift = marker.number("lift", 0.005f, 1);
  // A line may take at most half of the marker's shorter side, so that two opposite lines can meet
  // in the middle but not overlap: a marker of 4 by 2 allows up to 1. The size therefore has to be
  // read first.
  g.markerLineWidth =
      marker.number("lineWidth", 0.05f, std::min(g.markerSize.x, g.markerSize.z) / 2);
  marker.finish();
  const ContentNode sign = n.child("sign");
  g.signPosition = readVec3(sign, "position", -kLocal, kLocal);
  g.signSize = readVec3(sign, "size", 0.01f, 20);
  g.signColor = sign.color("color");
  g.signModel = readModel(sign, "model", models);
  sign.finish();
  for (const auto& a : n.items("spawnAnchors")) {
    const engine::Vec3 p = a.asVec3();
    // The limit is on the straight distance from the stop, not on each axis: (60, 0, 80) is
    // exactly 100 away and passes, while (80, 0, 80) is about 113 away and fails.
    if (glm::length(p) > kLocal) a.fail("lies too far from its stop");
    g.spawnAnchors.push_back(p);
  }
  if (g.spawnAnchors.empty()) n.fail("'spawnAnchors' needs at least one place");
  n.finish();
}

// The three figure sets share one reader and one models folder and differ only in key and minimum.
// The minimums serve the rules of the stops, so lowering one means checking those rules as well.
void readPassengers(const ContentNode& n, GameplayContent& g, const std::filesystem::path& models) {
  g.walkSpeed = n.number("walkSpeed", 0.2f, 10);
  g.fare = n.integer("fare", 0, 100000);
  g.passengerCollider = readVec3(n, "collider", 0.05f, 5);
  g.tourists = figures(n, "tourists", 4, models);
  g.prisoners = figures(n, "prisoners", 4, models);
  g.kids = figures(n, "kids", 3, models);
  const ContentNode anim = n.child("animations");
  g.sitDownLength = anim.number("sitDown", 0.05f, 60);
  g.walkStride = anim.number("stride", 0.1f, 10);
  g.legSwing = anim.number("legSwing", 0, 90);
  g.armSwing = anim.number("armSwing", 0, 90);
  anim.finish();
  n.finish();
}

void readHudMotion(const ContentNode& n, GameplayContent& g) {
  const ContentNode pulse = n.child("healthBarPulse");
  // A scale of 1 leaves the bar at its normal size; smaller values are out of range, so the pulse
  // can only enlarge it.
  g.healthPulseScale = pulse.number("scale", 1, 3);
  g.healthPulseSeconds = pulse.number("seconds", 0.05f, 10);
  pulse.finish();
  const ContentNode birds = n.child("birds");
  g.birdsFrom = readVec3(birds, "from", -1000, 1000);
  g.birdsTo = readVec3(birds, "to", -1000, 1000);
  g.birdSize = readVec3(birds, "size", 0.01f, 20);
  g.birdColor = birds.color("color");
  g.birdSpacing = birds.number("spacing", 0, 50);
  g.birdCount = birds.integer("count", 1, 50);
  g.birdSeed = birds.integer("seed", 0, 1000000000);
  birds.finish();
  n.finish();
}

void readHelpOffers(const ContentNode& n, GameplayContent& g) {
  g.offerCountdown = n.integer("countdown", 0, 60);
  g.offerLowFuelAt = n.number("lowFuelAt", 0, 1000);
  g.offerEngineAlertShare = n.number("engineAlertShare", 0, 1);
  // The coins offer is read apart from the others because it has one title but three messages,
  // chosen by the balance, and carries the numbers of its reward.
  const ContentNode coins = n.child("coins");
  g.offerCoinsAtZero = coins.integer("zeroBalanceCoins", 0, 1000000);
  g.offerCoinsShare = coins.number("share", 0, 10);
  OfferDialogTexts& t = g.offerTexts;
  t.coinsTitle = coins.text("title");
  t.coinsBelowZero = coins.text("belowZero");
  t.coinsAboveZero = coins.text("aboveZero");
  t.coinsAtZero = coins.text("atZero");
  coins.finish();
  // Each row pairs the key of a child node with pointers to the two texts it fills. The binding
  // copies the pointers, yet writing through them still reaches g.offerTexts. Another offer of the
  // same shape needs only one more row.
  for (auto [key, title, message] : {std::tuple{"fuel", &t.fuelTitle, &t.fuelMessage},
                                     {"engine", &t.engineTitle, &t.engineMessage},
                                     {"skip", &t.skipTitle, &t.skipMessage}}) {
    const ContentNode offer = n.child(key);
    *title = offer.text("title");
    *message = offer.text("message");
    offer.finish();
  }
  n.finish();
}

// Finishes the node it is given, so the caller can pass a child directly. The braces follow the
// field order fogDensity, light, rain, and light starts at 0.05, so a look cannot ask for complete
// darkness.
AtmosphereLook readAtmosphere(const ContentNode& n) {
  AtmosphereLook a{n.number("fogDensity", 0, 0.2f), n.number("light", 0.05f, 1),
                   n.number("rain", 0, 1)};
  n.finish();
  return a;
}

}  // namespace

// The result is built locally and returned only after the root is finished, so a check that throws
// leaves the caller no half-filled content. No section uses a value that another one filled in, so
// moving a section does not change what is read.
GameplayContent loadGameplay(const std::filesystem::path& file) {
  const ContentNode root = ContentNode::load(file);
  GameplayContent g;
  g.sceneName = readName(root, "sceneName");
  readController(root.child("controller"), g);
  readReport(root.child("report"), g);
  readTolls(root.child("tolls"), g);
  const ContentNode bm = root.child("busManager");
  g.engineMaxHealth = bm.integer("engineMaxHealth", 5, 100000);
  g.repairCoinAmount = bm.integer("repairCoinAmount", 0, 1000000);
  g.damagePerHit = bm.integer("damagePerHit", 0, 100000);
  g.cruiseMaxSpeed = bm.number("cruiseMaxSpeed", 5, 80);
  g.speedometerFullScale = bm.number("speedometerFullScale", 20, 400);
  bm.finish();
  readHudMotion(root.child("hudMotion"), g);
  const ContentNode garage = root.child("garage");
  // This is a place in the world, hence the world's extent as its bound; the camera offsets below
  // are bus-local and use kLocal.
  g.garagePosition = readVec3(garage, "position", -kWorldExtent, kWorldExtent);
  g.garageSpacing = garage.number("spacing", 5, 1000);
  garage.finish();
  const ContentNode cameras = root.child("cameras");
  const ContentNode door = cameras.child("doorCamera");
  g.doorCameraPosition = readVec3(door, "position", -kLocal, kLocal);
  g.doorCameraLookAt = readVec3(door, "lookAt", -kLocal, kLocal);
  g.doorCameraFieldOfView = door.number("fieldOfView", 10, 120);
  door.finish();
  const ContentNode clearance = cameras.child("clearance");
  g.cameraClearance = clearance.number("radius", 0, 5);
  // The list may be empty, in which case no tag is passed through.
  for (const auto& tag : clearance.items("passThroughTags"))
    g.cameraPassThroughTags.push_back(tag.asText());
  clearance.finish();
  const ContentNode mapCamera = cameras.child("minimapCamera");
  g.minimapCameraHeight = mapCamera.number("height", 10, 2000);
  mapCamera.finish();
  cameras.finish();
  const ContentNode minimap = root.child("minimap");
  g.minimapViewRadius = minimap.number("viewRadius", 10, 5000);
  g.routeColor = minimap.color("routeColor");
  g.routeWidth = minimap.number("routeWidth", 0.5f, 50);
  g.stopHighlightSize = minimap.number("stopHighlightSize", 1, 200);
  g.opponentSprite = readSprite(minimap, "opponentSprite", true, g.sprites);
  g.opponentColor = minimap.color("opponentColor");
  minimap.finish();
  readStops(root.child("stops"), g, modelsFolderOf(file));
  readPassengers(root.child("passengers"), g, modelsFolderOf(file));
  const ContentNode coin = root.child("coinEffect");
  g.coinEffectSize = coin.number("size", 0.05f, 10);
  g.coinEffectColor = coin.color("color");
  g.coinEffectDuration = coin.number("duration", 0.05f, 30);
  coin.finish();
  for (const auto& w : root.items("weather")) {
    // WeatherRigContent is filled by position. The two durations are both floats, as the two looks
    // are of one type, so swapping wind and rain here would still compile.
    g.weather.push_back({readName(w, "name"), readVec3(w, "offset", -kLocal, kLocal),
                         w.number("windDuration", 0.1f, 600), w.number("rainDuration", 0.1f, 600),
                         readAtmosphere(w.child("windLook")), readAtmosphere(w.child("rainLook"))});
    w.finish();
  }
  if (g.weather.empty()) root.fail("'weather' needs at least one weather object");
  const ContentNode fx = root.child("effects");
  // Here 'hit' is a number of effects, at least one, whereas the key of the same name in the
  // report section is an amount of coins.
  g.hitEffects = fx.integer("hit", 1, 20);
  g.pickupEffects = fx.integer("pickup", 1, 20);
  g.hitEffectDuration = fx.number("hitDuration", 0.05f, 30);
  g.pickupEffectDuration = fx.number("pickupDuration", 0.05f, 30);
  g.explosionDuration = fx.number("explosionDuration", 0.05f, 30);
  fx.finish();
  const ContentNode race = root.child("race");
  g.finishTrigger = readVec3(race, "finishTrigger", 0.5f, 100);
  g.opponentLookAhead = race.number("opponentLookAhead", 1, 100);
  g.opponentArriveDistance = race.number("arriveDistance", 0.5f, 100);
  const ContentNode shot = race.child("lostRaceShot");
  // These three places are offsets in the finish line's frame, so the local bound applies to them.
  g.lostRaceCamera = readVec3(shot, "camera", -kLocal, kLocal);
  g.lostRaceRivalFrom = readVec3(shot, "rivalFrom", -kLocal, kLocal);
  g.lostRaceRivalTo = readVec3(shot, "rivalTo", -kLocal, kLocal);
  shot.finish();
  race.finish();
  const ContentNode layers = root.child("layers");
  g.groundLayer = layers.integer("ground", 0, 31);
  g.passengerLayer = layers.integer("passengers", 0, 31);
  layers.finish();
  readHelpOffers(root.child("helpOffers"), g);
  root.finish();
  return g;
}

}  // namespace game
