/*
 * Gives faulty road descriptions to the content readers and checks that each is refused with a
 * ContentError naming the file, the place in it and the problem. The first suite wraps a level's
 * road object in a small document, reads it with readRoad and passes the result to checkRoad,
 * along with the real catalogue and a made-up environment. The second changes the real road.json
 * in memory, writes it to a temporary folder and loads it from there. The file and place must
 * match exactly, the problem only by a fragment.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentError.h"
#include "game/scenes/content/AudioContent.h"
#include "game/scenes/content/EnvironmentContent.h"
#include "game/scenes/content/RoadContent.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A level's road furniture that is wrong in one way, and the error it must give.
struct BadRoad {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* road;  // the level's "road" object
  // Goes to readRoad, which refuses a post with isTraffic true unless this is set; PostOffTheRoad
  // sets it to get as far as the check of the place.
  bool trafficLights;
  // Keys and zero-based indices from the document's root: /road/traffic/0/route/1 is the second
  // place on the first car's route.
  const char* place;
  const char* problem;  // a fragment of the message
};

// Each row has to be right in everything but its one fault, since the first error thrown is the
// one compared. FenceOfNoLength, for example, names a known anchor at the origin and then the
// point [0, 0, 0].
const BadRoad kBadRoads[] = {
    {"SpotOfNoKind", R"({"checkPosts": [{"at": 5, "width": 10, "isTraffic": false}]})", false,
     "/road/checkPosts/0/at", "should be an anchor name, a point [x, y, z]"},
    {"SpotWithNeitherAnchorNorOffset", R"({"furniture": [{"kind": "cone", "at": {"yaw": 90}}]})",
     false, "/road/furniture/0/at", "needs an 'anchor' or an 'offset'"},
    {"PathOfOnePlace", R"({"pedestrians": [{"path": ["Here"], "speed": 1, "loop": true}]})", false,
     "/road/pedestrians/0", "'path' needs at least two places"},
    {"CarTooSlow",
     R"({"traffic": [{"route": ["Here", [5, 0, 5]], "speed": 0, "loop": true, "restarts": false}]})",
     false, "/road/traffic/0/speed", "should be within 1..30"},
    {"PostNarrowerThanALane", R"({"checkPosts": [{"at": "Here", "width": 3, "isTraffic": false}]})",
     false, "/road/checkPosts/0/width", "should be within 4..40"},
    {"TrafficSignWithoutTrafficLights",
     R"({"checkPosts": [{"at": "Here", "width": 10, "isTraffic": true}]})", false,
     "/road/checkPosts/0", "shows only on a traffic-light level"},
    {"MisspeltField", R"({"fence": []})", false, "/road", "'fence' is not a known field here"},
    {"UnknownAnchor", R"({"fences": [{"from": "Here", "to": "Nowhere"}]})", false,
     "/road/fences/0/to", "no anchor named 'Nowhere' in Test"},
    {"FenceOfNoLength", R"({"fences": [{"from": "Here", "to": [0, 0, 0]}]})", false,
     "/road/fences/0", "'from' and 'to' are the same place"},
    {"PostOffTheRoad",
     R"({"checkPosts": [{"at": {"anchor": "Here", "offset": [0, 0, 30]}, "width": 10,
         "isTraffic": true}]})",
     true, "/road/checkPosts/0/at", "(0, 30) is not on a road"},
    {"CarRouteOffTheRoad",
     R"({"traffic": [{"route": ["Here", [40, 0, 0]], "speed": 5, "loop": true, "restarts": true}]})",
     false, "/road/traffic/0/route/1", "is not on a road"},
    {"UnknownKind", R"({"furniture": [{"kind": "piano", "at": "Here"}]})", false,
     "/road/furniture/0/kind", "no furniture kind 'piano' in road.json"},
};

class RoadContentErrors : public testing::TestWithParam<BadRoad> {
 protected:
  static const game::RoadCatalogue& catalogue() {
    // Static, so the catalogue and the audio list are loaded once and shared by the cases run in
    // this process.
    static const game::RoadCatalogue c =
        game::loadRoadCatalogue(fs::path(R62_CONTENT_DIR) / "road.json",
                                game::loadAudio(fs::path(R62_CONTENT_DIR) / "audio.json"));
    return c;
  }
  // One square junction of 20 m with an anchor in its middle.
  static game::EnvironmentContent environment() {
    game::EnvironmentContent env;
    env.name = "Test";
    // The environment's one piece of road: a place at x = 40 or z = 30 is off it, while the anchor
    // at the origin is on it.
    env.junctions.push_back({"J", {0, 0, 0}, 20});
    env.anchors.push_back({"Here", {0, 0, 0}, 0});
    return env;
  }
};

TEST_P(RoadContentErrors, NameThePlaceAndTheProblem) {
  const BadRoad& c = GetParam();
  const auto doc =
      engine::ContentNode::parse(std::string(R"({"road": )") + c.road + "}", "level.json");
  const game::EnvironmentContent env = environment();
  try {
    const game::LevelRoadContent road = game::readRoad(doc.child("road"), c.trafficLights);
    // Anchors, furniture kinds and roads can be checked only here, as readRoad is given neither
    // the catalogue nor the environment. The file name and the /road prefix are passed along so
    // that these errors name their place just as the reader's do.
    game::checkRoad(catalogue(), road, env, "level.json", "/road");
    FAIL() << "accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), "level.json");
    EXPECT_EQ(e.place(), c.place);
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadContentErrors, testing::ValuesIn(kBadRoads),
                         [](const auto& p) { return std::string(p.param.name); });

// road.json with one fault, and the error it must give.
struct BadCatalogue {
  const char* name;
  // Edits the parsed document in place, before it is written out.
  std::function<void(json&)> change;
  const char* place;
  const char* problem;
};

// These rows lean on the shipped road.json: KindTwice expects five kinds with gasCylinder first,
// so that the copy lands at index 5. A kind added there moves the expected place.
const BadCatalogue kBadCatalogues[] = {
    {"LayerOfNoRule", [](json& d) { d["furniture"][0]["layer"] = 5; }, "/furniture/0",
     "'layer' should be 9 (explosive) or 13 (harmless)"},
    {"UnknownShape", [](json& d) { d["furniture"][2]["shape"] = "torus"; }, "/furniture/2",
     "'shape' should be box, cylinder, sphere or capsule, not 'torus'"},
    {"KindTwice", [](json& d) { d["furniture"].push_back(d["furniture"][0]); }, "/furniture/5",
     "a second furniture kind 'gasCylinder'"},
    {"ScreamOfNoClip", [](json& d) { d["pedestrian"]["scream"] = "aaah"; }, "/pedestrian",
     "'scream' names no clip: 'aaah'"},
    {"ZoneOfNoSize",
     [](json& d) {
       // Only the middle number is out of range, hence the index 1 at the end of the place.
       d["trafficCar"]["zone"] = json::array({3, 0, 6});
     },
     "/trafficCar/zone/1", "should be within 0.05..100"},
};

class RoadCatalogueErrors : public testing::TestWithParam<BadCatalogue> {};

TEST_P(RoadCatalogueErrors, NameThePlaceAndTheProblem) {
  const BadCatalogue& c = GetParam();
  json doc = json::parse(std::ifstream(fs::path(R62_CONTENT_DIR) / "road.json"));
  c.change(doc);
  // Beside a copy of the models it names, as in the content folder.
  const fs::path dir =
      fs::temp_directory_path() / ("r62-road-" + std::to_string(::getpid()) + "-" + c.name);
  // The process id and the case's name in the path keep tests that run side by side out of each
  // other's folders.
  fs::create_directories(dir);
  fs::copy(fs::path(R62_CONTENT_DIR) / "models", dir / "models", fs::copy_options::recursive);
  const fs::path file = dir / "road.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(file) << doc.dump(1);
  const game::AudioContent audio = game::loadAudio(fs::path(R62_CONTENT_DIR) / "audio.json");
  try {
    game::loadRoadCatalogue(file, audio);
    // Unlike FAIL, this does not return from the test, so the folder is still removed below.
    ADD_FAILURE() << "accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), file.string());
    EXPECT_EQ(e.place(), c.place);
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadCatalogueErrors, testing::ValuesIn(kBadCatalogues),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
