/*
 * Turns the roadside part of a level and the roadside catalogue into plain structs, in two stages.
 * The readers come first and check only what the content itself shows: ranges, list lengths and
 * that something is placed. checkRoadside then takes the finished structs together with the
 * environment, because an anchor name or a place on the road means nothing without it. The structs
 * keep their lists in file order, so the second stage can name a faulty entry by its index.
 */
#include "game/scenes/content/RoadsideContent.h"

#include "game/scenes/content/ContentReads.h"
#include "game/scenes/content/EnvironmentContent.h"

namespace game {

using engine::ContentNode;

namespace {

constexpr int kMaxFuel = 1000;
constexpr int kMaxCoins = 100000;
constexpr float kMaxSceneSeconds = 60;

CameraPathContent readCamera(const ContentNode& n) {
  CameraPathContent c;
  for (const auto& p : n.items("path"))
    c.path.push_back(readSpot(p));
  // The flight runs from the first place to the last, so a single place gives no movement. Only
  // the count is tested: two equal places pass.
  if (c.path.size() < 2) n.fail("'path' needs at least two places");
  c.lookAt = readSpot(n.field("lookAt"));
  n.finish();
  return c;
}

// Shared by the cut-scene volumes and the starting cut-scene, so both keep to the same range of
// 0.5 to 60 seconds.
float readDuration(const ContentNode& n) {
  return n.number("duration", 0.5f, kMaxSceneSeconds);
}

// An absent list gives an empty vector, which is how a level goes without coins or checkpoints.
std::vector<SpotContent> readSpotList(const ContentNode& n, std::string_view key) {
  std::vector<SpotContent> out;
  for (const auto& item : n.itemsOrEmpty(key))
    out.push_back(readSpot(item));
  return out;
}

PickupLook readPickupLook(const ContentNode& n) {
  PickupLook l;
  l.trigger = readVec3(n, "trigger", 0.5f, 20);
  l.shape = readShape(n);
  l.size = readVec3(n, "size", 0.05f, 10);
  l.lift = n.number("lift", 0, 5);
  l.color = n.color("color");
  l.effectSeconds = n.number("effectSeconds", 0.1f, 10);
  n.finish();
  return l;
}

// Adds camera flights to the spot checks. Camera places go through anchor() and not onRoad(),
// since a camera may well stand beside or above the road.
class Checker : public SpotChecks {
 public:
  using SpotChecks::SpotChecks;

  void camera(const CameraPathContent& c, const std::string& at) const {
    for (size_t k = 0; k < c.path.size(); ++k)
      anchor(c.path[k], at + "/path/" + std::to_string(k));
    anchor(c.lookAt, at + "/lookAt");
  }
};

}  // namespace

LevelRoadsideContent readRoadside(const ContentNode& n) {
  LevelRoadsideContent r;
  for (const auto& f : n.itemsOrEmpty("fuelCans")) {
    r.fuelCans.push_back({readSpot(f.field("at")), f.integer("fuel", 1, kMaxFuel)});
    f.finish();
  }
  for (const auto& b : n.itemsOrEmpty("coinBundles")) {
    r.coinBundles.push_back({readSpot(b.field("at")), b.integer("coins", 1, kMaxCoins)});
    b.finish();
  }
  r.coins = readSpotList(n, "coins");
  r.checkpoints = readSpotList(n, "checkpoints");
  for (const auto& c : n.itemsOrEmpty("cutScenes")) {
    // The values fill CutSceneContent by position: at, width, duration, camera. Width and duration
    // are both floats, so swapping them would still compile. Braces also evaluate from left to
    // right, so the fields are read in this order.
    r.cutScenes.push_back({readSpot(c.field("at")), c.number("width", 4, 40), readDuration(c),
                           readCamera(c.child("camera"))});
    c.finish();
  }
  n.finish();
  // Lists that are present but empty count as nothing too, so a `roadside` with just `"coins": []`
  // fails here.
  if (r.empty()) n.fail("places nothing: leave 'roadside' out instead");
  return r;
}

StartingCutSceneContent readStartingCutScene(const ContentNode& n) {
  StartingCutSceneContent s{readDuration(n), readCamera(n.child("camera"))};
  n.finish();
  return s;
}

RoadsideCatalogue loadRoadsideCatalogue(const std::filesystem::path& file) {
  const ContentNode root = ContentNode::load(file);
  RoadsideCatalogue c;
  c.fuelCan = readPickupLook(root.child("fuelCan"));
  c.coinBundle = readPickupLook(root.child("coinBundle"));
  c.coin = readPickupLook(root.child("coin"));
  const ContentNode checkpoint = root.child("checkpoint");
  c.checkpoint.trigger = readVec3(checkpoint, "trigger", 0.5f, 40);
  c.checkpoint.post = readVec3(checkpoint, "post", 0.05f, 10);
  c.checkpoint.color = checkpoint.color("color");
  c.checkpoint.delay = checkpoint.number("delay", 0.1f, 10);
  checkpoint.finish();
  const ContentNode cut = root.child("cutScene");
  c.cutScene.height = cut.number("height", 1, 20);
  c.cutScene.depth = cut.number("depth", 0.5f, 20);
  c.cutScene.fieldOfView = cut.number("fieldOfView", 10, 120);
  cut.finish();
  root.finish();
  return c;
}

// Works on lists that may all be empty; the starting cut-scene is checked on its own, as a level
// can have one without a roadside. With `at` as "levels/2", the second coin is reported at
// "levels/2/roadside/coins/1", while the starting camera sits directly under "levels/2".
void checkRoadside(const LevelRoadsideContent& r,
                   const std::optional<StartingCutSceneContent>& starting,
                   const EnvironmentContent& env, const std::string& file, const std::string& at) {
  // The checker keeps references to `env` and `file`, so it must not outlive this call's
  // arguments.
  const Checker check(env, file);
  const std::string base = at + "/roadside/";
  for (size_t k = 0; k < r.fuelCans.size(); ++k)
    check.onRoad(r.fuelCans[k].at, base + "fuelCans/" + std::to_string(k) + "/at");
  for (size_t k = 0; k < r.coinBundles.size(); ++k)
    check.onRoad(r.coinBundles[k].at, base + "coinBundles/" + std::to_string(k) + "/at");
  for (size_t k = 0; k < r.coins.size(); ++k)
    check.onRoad(r.coins[k], base + "coins/" + std::to_string(k));
  for (size_t k = 0; k < r.checkpoints.size(); ++k)
    check.onRoad(r.checkpoints[k], base + "checkpoints/" + std::to_string(k));
  for (size_t k = 0; k < r.cutScenes.size(); ++k) {
    const std::string place = base + "cutScenes/" + std::to_string(k);
    check.onRoad(r.cutScenes[k].at, place + "/at");
    check.camera(r.cutScenes[k].camera, place + "/camera");
  }
  if (starting) check.camera(starting->camera, at + "/startingCutscene/camera");
}

}  // namespace game
