/*
 * Drives a simulated bus with the autopilot and the reverser and looks at where it ends up, how
 * close it came to things and how a refusal is reported. The fixture starts the bus's engine;
 * tests then either send script text through run(), which leaves its report in `out`, or step a
 * pilot themselves, one step before each frame. Those hand-driven loops end when the state changes
 * or a frame budget runs out, so a stuck bus fails an expectation instead of hanging the test.
 * Corner widening and the tuning file are tested without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/bot/Autopilot.h"
#include "app/bot/AutopilotTuning.h"
#include "app/bot/Reverser.h"
#include "app/script/BuiltinCommands.h"
#include "app/script/DrivingCommands.h"
#include "engine/content/ContentError.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/WaypointMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/Pedal.h"
#include "game/bus/TrafficAI.h"
#include "support/BusScene.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using engine::Vec3;

// A 200 m square yard with a 60 m wall across the middle; the bus starts south of it facing
// north, the target sits right behind the wall.
class AutopilotTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    auto& ground = engine().createObject("Yard");
    // Half a metre down, so that the slab, one metre thick, has its top at y = 0.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(Vec3{200, 1, 200});
    ground.addComponent<engine::NavSurface>(Vec3{200, 1, 200});
    auto& wall = engine().createObject("Wall");
    wall.transform().setPosition({0, 1.5f, 0});
    wall.addComponent<engine::BoxCollider>(Vec3{60, 3, 2});
    wall.addComponent<engine::NavObstacle>(Vec3{60, 3, 2});
    bus = &testing_support::buildBus(engine(), {0, 0.2f, -40});
    target = &engine().createObject("Target");
    target->transform().setPosition({0, 0, 25});
    frames(30);  // settle on the suspension
    vehicle().startEngine();
    app::addBuiltinCommands(runner);
    app::addDrivingCommands(runner);
  }
  engine::VehicleController& vehicle() { return *bus->getComponent<engine::VehicleController>(); }
  int run(const std::string& text) {
    // Emptied for each run, so a test that runs several scripts searches the report of the last
    // one alone.
    out.str("");
    return runner.run(app::parseScript(text), "drive.r62", engine(), out);
  }
  engine::SceneObject* bus = nullptr;
  engine::SceneObject* target = nullptr;
  app::ScriptRunner runner;
  std::ostringstream out;
};

TEST_F(AutopilotTest, DrivesAroundTheWallAndStopsOnTheTarget) {
  // The second distance check, two seconds later, allows half a metre more: the bus has to stay
  // near where it stopped once the drive-to line is over.
  ASSERT_EQ(run("drive-to Target within 90\n"
                "expect distance Target < 3\n"
                "expect speed < 2\n"
                "wait 2\n"
                "expect distance Target < 3.5\n"),
            app::ScriptRunner::kPassed)
      << out.str();
  // It went round the end of the wall, not through it.
  const Vec3 p = bus->transform().position();
  // The wall is 2 m deep about z = 0, so its far face is at z = 1.
  EXPECT_GT(p.z, 1.0f);
}

TEST_F(AutopilotTest, GivesThePedalsBackAndRefusesWithTheEngineOff) {
  auto& gas = engine().createObject("Gas").addComponent<engine::Pedal>();
  auto& brake = engine().createObject("Brake").addComponent<engine::Pedal>();
  vehicle().setPedals(&gas, &brake);
  {
    // The pilot takes the pedals off the vehicle for as long as it lives. The braces matter: the
    // gas pedal is back once the pilot's destructor has run.
    app::Autopilot pilot(engine(), vehicle(), target->transform().position());
    EXPECT_EQ(vehicle().gasPedal(), nullptr);
  }
  EXPECT_EQ(vehicle().gasPedal(), &gas);
  vehicle().killEngine();
  EXPECT_EQ(run("drive-to Target within 10\n"), app::ScriptRunner::kFailed);
  EXPECT_NE(out.str().find("drive-to Target: the engine is off"), std::string::npos) << out.str();
}

TEST_F(AutopilotTest, AnUnreachableTargetFailsAtOnce) {
  target->transform().setPosition({500, 0, 500});  // off the yard
  EXPECT_EQ(run("drive-to Target within 30\n"), app::ScriptRunner::kFailed);
  EXPECT_NE(out.str().find("no path on the navigation mesh"), std::string::npos) << out.str();
  // The clock also counts the settling frames of SetUp, so the limit leaves room for them yet
  // stays far below the 30 seconds the line allows.
  EXPECT_LT(engine().clock().realTime(), 2.0);
}

TEST_F(AutopilotTest, BadDrivingWordsMakeTheScriptInvalidBeforeAnythingRuns) {
  // "nan" stands beside the plain range errors because a test such as `x < low || x > high` lets
  // it through: both comparisons are false for it. Each numeric argument therefore needs a check
  // that refuses it by itself.
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"drive-to Target within inf", "usage: drive-to OBJECT [radius METRES] within SECONDS"},
      {"drive-to Target within nan", "usage: drive-to OBJECT [radius METRES] within SECONDS"},
      {"drive-to Target within 1e9", "usage: drive-to OBJECT [radius METRES] within SECONDS"},
      {"drive-to Target radius nan within 5", "radius needs metres up to 1000, not 'nan'"},
      {"drive-to Target radius 0 within 5", "radius needs metres up to 1000, not '0'"},
      {"input throttle nan", "throttle needs a value in 0..1"},
      {"input steer -1.5", "steer needs a value in -1..1"},
      {"input gas 1", "unknown input 'gas'"},
      {"pedal Target sideways", "pedal needs down or up"},
      {"fuel set -1", "usage: fuel set UNITS (0 to 1000)"},
      {"fuel set nan", "usage: fuel set UNITS (0 to 1000)"},
      {"fuel fill 20", "usage: fuel set UNITS (0 to 1000)"},
  };
  for (const auto& c : cases) {
    // The bad line comes second: had lines run as they were read, the valid first one would have
    // stored A by then.
    EXPECT_EQ(run(std::string("store set-int A 1\n") + c.line + "\n"), app::ScriptRunner::kInvalid)
        << c.line;
    EXPECT_NE(out.str().find(c.message), std::string::npos) << c.line << "\n" << out.str();
    EXPECT_FALSE(store().hasKey("A")) << c.line << ": nothing ran";
  }
}

TEST_F(AutopilotTest, WaitsForACarCrossingItsWayAndThenDrivesOn) {
  // With the wall gone the bus drives north along x = 0 from z = -40, and the car crosses that
  // line at z = -10. At 3 m/s the car needs a little over 8 seconds for the 25 m from A to x = 0.
  engine().find("Wall")->setActive(false);  // straight north to the target
  auto& route = engine().createObject("Route");
  engine().createObject("A", &route).transform().setPosition({-25, 0, -10});
  engine().createObject("B", &route).transform().setPosition({60, 0, -10});
  auto& car = engine().createObject("Car");
  car.addComponent<engine::RigidBody>(1200.0f, true);
  car.addComponent<engine::BoxCollider>(Vec3{2, 1.4f, 4.2f}).setCenter({0, 1.05f, 0});
  auto& mover = car.addComponent<engine::WaypointMover>();
  mover.speed = 3;
  mover.setPath(&route);
  mover.startMove();
  car.addComponent<game::TrafficAI>();
  app::Autopilot pilot(engine(), vehicle(), target->transform().position());
  float closest = 1e9f;
  bool waited = false;
  auto state = app::Autopilot::State::Driving;
  // The budget is 40 seconds at 60 frames a second.
  for (int i = 0; i < 60 * 40 && state == app::Autopilot::State::Driving; ++i) {
    state = pilot.step();
    const Vec3 gap = car.transform().position() - bus->transform().position();
    closest = std::min(closest, glm::length(engine::Vec2(gap.x, gap.z)));
    // Standing still at the start does not count as waiting, since the car is then 25 m to the
    // side; it has to be within 3 m of the bus's own x.
    waited = waited || (vehicle().speed() < 1 && std::abs(gap.x) < 3);
    frame();
  }
  EXPECT_EQ(state, app::Autopilot::State::Arrived) << app::Autopilot::describe(state);
  EXPECT_TRUE(waited) << "stood while the car crossed in front";
  EXPECT_GT(closest, 7.0f);  // centres: the bus and the car touch at 6.5 m
  EXPECT_FALSE(mover.paused()) << "the car was never hit";
}

}  // namespace

namespace {

TEST(WidenCorners, MovesEachInnerCornerOutOfItsBendByItsSharpness) {
  // A right-angle turn right (north, then east): the corner moves out, north-west.
  auto wide = app::widenCorners({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 2);
  // At a right angle the corner moves by the full 2 m along the diagonal, which is 2 / sqrt(2) =
  // sqrt(2) on each axis.
  EXPECT_NEAR(wide[1].x, -std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(wide[1].z, 10 + std::sqrt(2.0f), 1e-4f);
  EXPECT_EQ(wide.front(), Vec3(0, 0, 0));
  EXPECT_EQ(wide.back(), Vec3(10, 0, 10));
  // A straight run stays; a gentle bend moves less than a sharp one.
  wide = app::widenCorners({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 2);
  EXPECT_EQ(wide[1], Vec3(0, 0, 10));
  // This bend turns from north towards (3, 10), about 17 degrees, so the shift has to be well
  // under the 2 m of a right angle without vanishing.
  wide = app::widenCorners({{0, 0, 0}, {0, 0, 10}, {3, 0, 20}}, 2);
  const float moved = glm::length(wide[1] - Vec3(0, 0, 10));
  EXPECT_GT(moved, 0.1f);
  EXPECT_LT(moved, 0.5f);
  EXPECT_EQ(app::widenCorners({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 0)[1], Vec3(0, 0, 10));
}

}  // namespace

// Standing across a coupling's line, the bus pulls forward to turn round, then backs along the
// line and arrives rear first, facing the line's way.
TEST_F(AutopilotTest, BacksAlongALineTurningRoundFirstWhenItStandsAcrossIt) {
  const Vec3 spot{-20, 0, -30};
  const Vec3 east{1, 0, 0};
  app::Reverser::Settings settings;
  settings.radius = 1.5f;
  auto state = app::Reverser::State::Reversing;
  {
    // The bus starts at (0, -40) facing north, and the spot lies to its west. Facing east at the
    // end, it has its rear to the west and so reaches the spot backwards.
    app::Reverser reverser(vehicle(), spot, settings, east);
    for (int i = 0; i < 60 * 60 && state == app::Reverser::State::Reversing; ++i) {
      state = reverser.step();
      frame();
    }
  }
  EXPECT_EQ(state, app::Reverser::State::Arrived);
  Vec3 facing = bus->transform().forward();
  // The height is dropped before normalising, so that the body's pitch on its springs does not
  // count in the angle.
  facing.y = 0;
  EXPECT_GT(glm::dot(glm::normalize(facing), east), std::cos(glm::radians(30.0f)));
  // The half metre over `radius` leaves room for the frame that runs after the last step and for
  // the rear point's height, which this length includes.
  EXPECT_LT(glm::length(app::rearPoint(vehicle()) - spot), 2.0f);
}

TEST(AutopilotTuning, TheShippedFileLoadsAndABadValueNamesItsFileAndPlace) {
  const auto shipped = app::AutopilotTuning::load(std::filesystem::path(R62_SOURCE_DIR) /
                                                  "content" / app::AutopilotTuning::kFileName);
  EXPECT_LT(shipped.driving.towCruiseKmh, shipped.driving.cruiseKmh);
  EXPECT_GT(shipped.driving.towCornerWidening, 0);
  testing_support::TempDir dir;
  std::string text;
  {
    std::ifstream in(std::filesystem::path(R62_SOURCE_DIR) / "content" /
                     app::AutopilotTuning::kFileName);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // One value of the shipped text is changed and the rest kept, so that the error can come from
  // this value alone. If the shipped value or its spacing changes, the assertion stops the test
  // before replace() is given a bad position.
  const auto at = text.find("\"bendKmh\": 9");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 12, "\"bendKmh\": 30");
  // The unnamed stream closes at the end of the statement, so the file is complete before load()
  // reads it.
  std::ofstream(dir / "autopilot.json") << text;
  try {
    app::AutopilotTuning::load(dir / "autopilot.json");
    FAIL() << "a towing bend speed above its cruise was taken";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("autopilot.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("bendKmh"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("cruiseKmh"), std::string::npos) << e.what();
  }
}

// Towing round the wall's end, the widened corners keep the trailer, which cuts inside the bus's
// track, well off the wall; on the bare path its middle passes close enough to graze it.
struct Tow {
  float widening;
  // Whether the trailer's middle is expected to stay more than 1.8 m from both ends of the wall.
  bool clear;
};
class TowingAutopilotTest : public AutopilotTest, public ::testing::WithParamInterface<Tow> {};

TEST_P(TowingAutopilotTest, TakesCornersWideSoTheTrailerClearsTheirInside) {
  auto* hitch = vehicle().couplingPoint();
  // The bus faces +z, so this is 3.2 m behind the hitch, and the trailer couples during the frames
  // that follow. The assertion on that is needed: a trailer left standing at the start would stay
  // far from the wall and count as clear.
  auto& trailer =
      testing_support::buildTrailer(engine(), hitch->transform().position() - Vec3{0, 0.2f, 3.2f});
  frames(30);
  ASSERT_TRUE(vehicle().couplingPoint()->coupled());
  app::Autopilot::Settings settings;
  settings.towCornerWidening = GetParam().widening;
  float closest = 1e30f;
  auto state = app::Autopilot::State::Driving;
  app::Autopilot pilot(engine(), vehicle(), target->transform().position(), settings);
  for (int i = 0; i < 60 * 90 && state == app::Autopilot::State::Driving; ++i) {
    state = pilot.step();
    frame();
    // Both ends are measured because the test does not fix the side on which the pilot goes round.
    for (const float end : {-30.0f, 30.0f}) {
      Vec3 d = trailer.transform().position() - Vec3{end, 0, 0};
      d.y = 0;
      closest = std::min(closest, glm::length(d));
    }
  }
  EXPECT_EQ(state, app::Autopilot::State::Arrived) << app::Autopilot::describe(state);
  // The trailer is 2.4 m wide: its middle within 1.8 m of the wall's end is a scrape.
  EXPECT_EQ(closest > 1.8f, GetParam().clear) << closest << " m from the wall's end";
}

// The run without widening has to pass too close. It shows that the widening makes the difference,
// and the second run uses the default setting, so a changed default is tested as well.
INSTANTIATE_TEST_SUITE_P(
    Widening, TowingAutopilotTest,
    ::testing::Values(Tow{0, false}, Tow{app::Autopilot::Settings{}.towCornerWidening, true}));
