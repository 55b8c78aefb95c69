#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/WalkCycle.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Visual.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelVisuals.h"
#include "game/bus/BusManager.h"
#include "game/bus/ExplosiveContactHandler.h"
#include "game/bus/StationController.h"
#include "game/bus/StationDoorHandler.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/passengers/BusStop.h"
#include "game/passengers/Parking.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HudPaths.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/content/MenuContent.h"
#include "game/state/GameConstants.h"
#include "support/EngineFixture.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using scene_test::content;

class GameplaySceneTest : public scene_test::SceneFixture {
 protected:
  void play(int mode, int level) { SceneFixture::play(mode, level, 0.05f); }

  std::string warnings() const {
    std::string out;
    for (const auto& l : const_cast<GameplaySceneTest*>(this)->log().lines())
      if (l.level != engine::LogLevel::Info) out += l.text + "\n";
    return out;
  }

  // Every stop of the level, in leg order, is reachable from the one before (the spawn first).
  void expectRoutesFound(const std::string& what) {
    auto* level = game::LevelController::instance.get();
    ASSERT_NE(level, nullptr) << what;
    auto& nav = engine().service<engine::NavMesh>();
    engine::Vec3 from = level->spawnpoint->transform().position();
    for (size_t i = 0; i < level->innerLevel.size(); ++i) {
      const auto& leg = level->innerLevel[i];
      ASSERT_TRUE(leg.parking) << what << " leg " << i + 1;
      const engine::Vec3 to = leg.parking->transform().position();
      engine::NavPath path;
      EXPECT_TRUE(nav.calculatePath(from, to, path)) << what << " leg " << i + 1;
      from = to;
    }
  }
};

TEST_F(GameplaySceneTest, EveryPassengerAndCityLevelBuildsAndItsStopsAreReachable) {
  for (int mode : {0, 4}) {
    const auto& levels = content().modes[static_cast<size_t>(mode)].levels;
    for (size_t i = 0; i < levels.size(); ++i) {
      const std::string what = "mode " + std::to_string(mode) + " level " + std::to_string(i + 1);
      log().clear();
      play(mode, static_cast<int>(i));
      EXPECT_EQ(warnings(), "") << what;
      auto* level = game::LevelController::instance.get();
      ASSERT_NE(level, nullptr) << what;
      EXPECT_EQ(level->object().name(), "Level" + std::to_string(i + 1)) << what;
      EXPECT_EQ(level->innerLevel.size(), levels[i].legs.size()) << what;
      expectRoutesFound(what);
    }
  }
}

TEST_F(GameplaySceneTest, TheOtherModesStartTheirLevel) {
  for (auto [mode, level] : {std::pair{1, 0}, {1, 9}, {2, 0}, {3, 2}, {5, 0}}) {
    log().clear();
    play(mode, level);
    EXPECT_EQ(warnings(), "") << "mode " << mode;
    ASSERT_NE(game::LevelController::instance.get(), nullptr) << "mode " << mode;
  }
}

// The town's roads have kerbs, pavements and crossings; the hill road its embankments and hills;
// every paved and ground surface is drawn with its texture.
TEST_F(GameplaySceneTest, TheStreetsAndHillsAreDressed) {
  const auto count = [&](const char* name) {
    int n = 0;
    for (const engine::Visual* v : engine().findObjectsOfType<engine::Visual>())
      n += v->object().name() == name ? 1 : 0;
    return n;
  };
  const auto untextured = [&](const char* prefix) {
    int n = 0;
    for (const engine::Visual* v : engine().findObjectsOfType<engine::Visual>())
      n += v->object().name().starts_with(prefix) && v->material.empty() ? 1 : 0;
    return n;
  };
  play(4, 0);
  const size_t cityRoads = content().environments.at("CityDayEnvironment").roads.size();
  EXPECT_EQ(count("Kerb"), static_cast<int>(2 * cityRoads));
  EXPECT_EQ(count("Verge"), static_cast<int>(2 * cityRoads));
  EXPECT_EQ(count("Crossing"), static_cast<int>(2 * cityRoads));
  for (const char* surface : {"Road_", "Junction_", "Tile_"})
    EXPECT_EQ(untextured(surface), 0) << surface;
  play(0, 0);
  EXPECT_EQ(count("Kerb"), 0);
  EXPECT_EQ(count("Crossing"), 0);
  EXPECT_GT(count("Verge"), 0);
  EXPECT_EQ(untextured("Hill_"), 0);
  EXPECT_EQ(count("Hill_0"), 1);
}

TEST_F(GameplaySceneTest, EveryWiredWidgetAndButtonCanBeFoundByItsName) {
  play(0, 0);
  for (const char* path : game::hud::allPaths())
    EXPECT_NE(engine().findAny(path), nullptr) << path;
  auto* gc = game::GameplayController::instance.get();
  ASSERT_NE(gc, nullptr);
  EXPECT_GE(gc->buttons.size(), 20u);
  // The objective waits for its OK button, which a player can press.
  auto* ok = engine().find(game::hud::kObjectiveOk);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->getComponent<engine::Button>()->isInteractable());
}

// The small motion of the screen, as placed by the scene: the health bar pulses, the refuel
// panel shows the balance, a flock crosses the sky within half a minute.
TEST_F(GameplaySceneTest, TheScreenCarriesItsMotion) {
  store().setInt(game::GameConstants::totalCoins, 345);
  play(0, 0);
  engine().find(game::hud::kObjectiveOk)->getComponent<engine::Button>()->click();
  auto& bar = engine().findAny(game::hud::kEngineHealth)->transform();
  float largest = 1;
  bool birdsFlew = false;
  for (int i = 0; i < 30 * 31; ++i) {
    frame(1.0f / 30);
    largest = std::max(largest, bar.localScale().x);
    if (const auto* birds = engine().findAny("BusCamera/Birds"); birds && birds->activeSelf())
      birdsFlew = true;
  }
  EXPECT_NEAR(largest, content().gameplay.healthPulseScale, 0.02);
  EXPECT_TRUE(birdsFlew);
  engine().findAny(game::hud::kRefuel)->setActive(true);
  EXPECT_EQ(engine().findAny(game::hud::kRefuelCoins)->getComponent<engine::Text>()->text, "345");
}

TEST_F(GameplaySceneTest, TheHudFindsItsPicturesAndScalesToTheWindow) {
  play(0, 0);
  EXPECT_EQ(engine().service<engine::Resources>().spriteFolder(),
            std::filesystem::path(R62_CONTENT_DIR) / "sprites");
  auto* ok = engine().find(game::hud::kObjectiveOk);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getComponent<engine::Image>()->type, engine::Image::Type::Sliced);
  EXPECT_EQ(ok->getComponent<engine::Button>()->looks.pressed, content().hud.buttonLooks.pressed);
  // 800x600 fits the 1280x720 layout at 0.625; full-screen widgets still cover it all.
  engine().service<engine::Screen>().resize(800, 600);
  const engine::Rect button = ok->getComponent<engine::RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(button.width(), 220 * 0.625f);
  EXPECT_FLOAT_EQ(button.center().x, 400);
  auto* loading = engine().findAny("Panels/Loading");
  ASSERT_NE(loading, nullptr);
  const engine::Rect cover = loading->getComponent<engine::RectTransform>()->screenRect();
  EXPECT_EQ(cover.min, engine::Vec2(0, 0));
  EXPECT_EQ(cover.max, engine::Vec2(800, 600));
}

// The stop's arrival fade leaves its cover on at alpha 0; the doors button under it still takes
// the player's press.
TEST_F(GameplaySceneTest, TheFadeCoverLetsClicksThrough) {
  play(0, 0);
  auto* doors = engine().findAny(game::hud::kOpenDoors);
  auto* fade = engine().findAny(game::hud::kFade);
  ASSERT_NE(doors, nullptr);
  ASSERT_NE(fade, nullptr);
  for (engine::SceneObject* o = doors; o != nullptr; o = o->parent())
    o->setActive(true);
  fade->setActive(true);
  fade->getComponent<engine::Image>()->color.a = 0;
  const engine::Vec2 at = doors->getComponent<engine::RectTransform>()->screenRect().center();
  EXPECT_EQ(engine::buttonAt(engine(), at), doors->getComponent<engine::Button>());
}

// The menu starts the level the player picks: a fresh install's first passenger level, or an
// opened city level.
TEST_F(GameplaySceneTest, TheMenuStartsTheChosenLevel) {
  for (const auto& [mode, card, panel, level, name] :
       {std::tuple{0, "PassengerCard", "PassengerLevels", 1, "Level 1"},
        {4, "CityModeCard", "CityLevels", 2, "Level 2"}}) {
    if (mode == 4) store().setInt("UnlockedLevels4", 1);
    // Past the garage's first-time hint, which holds the Modes button back.
    store().setInt("Tier Handling0", 1);
    engine().scenes().load(game::kMenuSceneNumber);
    runFor(0.2, 0.05f);
    const std::string canvas = "MainMenuCanvas/";
    for (const std::string& path : {std::string(game::menu::kPlay), std::string(game::menu::kModes),
                                    canvas + "ModeSelection/" + card,
                                    canvas + panel + "/Grid/Level" + std::to_string(level)}) {
      auto* button = engine().findAny(path);
      ASSERT_NE(button, nullptr) << path;
      ASSERT_TRUE(button->getComponent<engine::Button>()->click()) << path;
    }
    runFor(2.5, 0.05f);
    auto* label = engine().find(game::hud::kLevelName);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<engine::Text>()->text, name);
    EXPECT_EQ(game::GameplayController::instance->currentMode, mode);
  }
}

TEST_F(GameplaySceneTest, EveryHudButtonHasAListener) {
  play(0, 0);
  namespace hud = game::hud;
  for (const char* path : {hud::kPauseButton,
                           hud::kSeatBeltButton,
                           hud::kHornButton,
                           hud::kPreviousStation,
                           hud::kNextStation,
                           hud::kChangeControls,
                           hud::kRepairButton,
                           hud::kRepairPay,
                           hud::kRepairVideo,
                           hud::kRepairClose,
                           hud::kCruiseOn,
                           hud::kCruiseOff,
                           hud::kCruiseIncrease,
                           hud::kCruiseDecrease,
                           hud::kChallanPay,
                           hud::kChallanVideo,
                           hud::kTollPay,
                           hud::kTollVideo,
                           hud::kLicenseRenew,
                           hud::kLicenseVideo,
                           hud::kLicenseHome,
                           hud::kLicense1,
                           hud::kLicense2,
                           hud::kLicense3,
                           hud::kLicenseRewardContinue,
                           hud::kLicenseRewardDouble,
                           hud::kStartEngine}) {
    auto* object = engine().findAny(path);
    ASSERT_NE(object, nullptr) << path;
    auto* button = object->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    EXPECT_GT(button->onClick.size(), 0u) << path;
  }
}

TEST_F(GameplaySceneTest, TheControlsButtonSwapsItsFacesBothWays) {
  play(0, 0);
  auto* toggle = engine().findAny(game::hud::kChangeControls);
  ASSERT_NE(toggle, nullptr);
  auto* button = toggle->getComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  const bool buttonsFirst = toggle->child(0).activeSelf();
  button->click();
  EXPECT_EQ(toggle->child(0).activeSelf(), !buttonsFirst);
  EXPECT_EQ(toggle->child(1).activeSelf(), buttonsFirst);
  button->click();
  EXPECT_EQ(toggle->child(0).activeSelf(), buttonsFirst);
}

// The first level is driven to the end by the autopilot in the end-to-end test; here the bus is
// placed on the spawn with the engine waiting for the start button, and the first stop is lit.
TEST_F(GameplaySceneTest, ConfirmingTheFirstObjectivePlacesTheBusAtTheSpawn) {
  play(0, 0);
  ASSERT_TRUE(engine().find(game::hud::kObjectiveOk)->getComponent<engine::Button>()->click());
  runFor(0.5, 0.05f);
  auto* gc = game::GameplayController::instance.get();
  auto* level = game::LevelController::instance.get();
  ASSERT_NE(gc, nullptr);
  ASSERT_NE(level, nullptr);
  const engine::Vec3 spawn = level->spawnpoint->transform().position();
  const engine::Vec3 bus = gc->bus->transform().position();
  EXPECT_LT(glm::length(engine::Vec2(bus.x - spawn.x, bus.z - spawn.z)), 1.0f);
  EXPECT_TRUE(gc->bus->activeInHierarchy());
  EXPECT_TRUE(level->innerLevel[0].parking->activeInHierarchy());
  EXPECT_FALSE(level->innerLevel[1].parking->activeInHierarchy());
  EXPECT_TRUE(engine().find(game::hud::kStartEngine) != nullptr);
  auto* stop = level->innerLevel[0].parking->getComponent<game::Parking>();
  EXPECT_EQ(stop->tourists.size(), 3u);
}

}  // namespace

namespace {

// The rival of a race waits for the countdown, then drives its route on its own.
TEST_F(GameplaySceneTest, TheRivalDrivesOffAfterTheCountdown) {
  play(0, 7);
  auto* level = game::LevelController::instance.get();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->isRace);
  engine::SceneObject& rival = *level->busAI;
  const engine::Vec3 start = rival.transform().position();
  ASSERT_TRUE(engine().find(game::hud::kObjectiveOk)->getComponent<engine::Button>()->click());
  runFor(2, 0.05f);
  EXPECT_LT(glm::length(rival.transform().position() - start), 1.0f);  // still counting down
  runFor(8, 0.05f);
  EXPECT_GT(glm::length(rival.transform().position() - start), 15.0f);
  EXPECT_GT(rival.getComponent<engine::VehicleController>()->speed(), 10.0f);
  // Explosive furniture goes off under the rival too.
  const auto* handler = rival.getComponent<game::BusAIHandler>();
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(handler->explosionParticle);
  EXPECT_NE(handler->explosionParticle->getComponent<engine::ParticleEffect>(), nullptr);
}

// The buses are drawn from their models: body, door and a wheel at every axle, turned as the
// vehicle rolls and steers; the passengers are figures with limbs their walk cycle swings.
TEST_F(GameplaySceneTest, BusesAndPassengersAreTheirModelsAndMove) {
  play(0, 7);
  auto* gc = game::GameplayController::instance.get();
  ASSERT_NE(gc, nullptr);
  const auto modelNode = [](const engine::SceneObject* o) {
    const auto* v = o != nullptr ? o->getComponent<engine::Visual>() : nullptr;
    return v != nullptr && v->shape == engine::Visual::Shape::Model ? v->node : "(no model)";
  };
  for (engine::SceneObject* bus : {gc->bus.get(), game::LevelController::instance->busAI.get()}) {
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(modelNode(bus), "Body");
    const size_t wheels = bus->getComponent<engine::VehicleController>()->settings().wheels.size();
    for (size_t i = 0; i < wheels; ++i)
      EXPECT_EQ(modelNode(bus->findChild("Wheel" + std::to_string(i))), "Wheel") << i;
    EXPECT_EQ(modelNode(bus->findChild("SteeringWheel")), "SteeringWheel");
  }
  EXPECT_EQ(modelNode(gc->bus->findChild("Door")), "Door");
  engine::SceneObject& rival = *game::LevelController::instance->busAI;
  ASSERT_TRUE(engine().find(game::hud::kObjectiveOk)->getComponent<engine::Button>()->click());
  runFor(10, 0.05f);
  const auto* turner = rival.getComponent<engine::WheelVisuals>();
  ASSERT_NE(turner, nullptr);
  EXPECT_NE(turner->rolled(), 0.0f);
  const engine::Quat rolled = engine::eulerDegrees({turner->rolled(), 0, 0});
  EXPECT_NEAR(std::abs(glm::dot(rival.findChild("Wheel2")->transform().localRotation(), rolled)), 1,
              1e-4f);

  const auto figures = engine().findObjectsOfType<engine::WalkCycle>(true);
  ASSERT_FALSE(figures.empty());
  int passengers = 0;
  for (const auto* walk : figures) {  // passengers and the stations' workers
    passengers += walk->object().tag() == "Passenger" ? 1 : 0;
    EXPECT_EQ(modelNode(&walk->object()), "Body");
    EXPECT_EQ(modelNode(walk->legLeft.get()), "LegL");
    EXPECT_EQ(modelNode(walk->armRight.get()), "ArmR");
  }
  EXPECT_GT(passengers, 0);
}

// Where no leg set-up shows the engine-start button (every mode but 0 and 4), the scene does.
TEST_F(GameplaySceneTest, OutsideRouteModesTheEngineStartButtonIsShown) {
  play(3, 0);
  EXPECT_NE(engine().find(game::hud::kStartEngine), nullptr);
}

}  // namespace

namespace {

// The environment's stations stand from the scene's start: each registers by kind with the
// gameplay controller, and a wash or repair level takes its kind as the station leg's
// destination, with the shared pay popup wired in and the price of the station.
TEST_F(GameplaySceneTest, StationsRegisterAndBecomeTheLevelsStationLeg) {
  for (auto [level, leg, repair] : {std::tuple{9, 2, false}, {10, 1, true}}) {
    play(0, level);
    auto* gc = game::GameplayController::instance.get();
    auto* lc = game::LevelController::instance.get();
    ASSERT_TRUE(gc != nullptr && lc != nullptr);
    ASSERT_TRUE(gc->washStation && gc->repairStation) << "level " << level + 1;
    EXPECT_FALSE(gc->fuelStation);  // Hillway_Day has none
    const engine::ObjectHandle expected = repair ? gc->repairStation : gc->washStation;
    EXPECT_EQ(lc->innerLevel[static_cast<size_t>(leg)].parking, expected);
    EXPECT_EQ(lc->IsRepairLevel, repair);
    EXPECT_EQ(lc->IsWashLevel, !repair);
    EXPECT_TRUE(lc->waypoints->activeSelf());
    EXPECT_EQ(game::BusManager::instance->engineCurrentHealth, repair ? 50 : 100);

    auto* station = expected->getComponent<game::StationController>();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->stationType, repair ? game::StationType::repair : game::StationType::wash);
    EXPECT_EQ(station->payPopUp, gc->payPopUp);
    EXPECT_EQ(station->payBtn, gc->payBtn);
    EXPECT_EQ(station->bus, gc->bus);
    EXPECT_FALSE(gc->payPopUp->activeSelf());
    EXPECT_EQ(station->pointIndicator->parent(), &*expected);  // the yard re-arms this bay
    EXPECT_FALSE(station->particles.empty());
    EXPECT_TRUE(station->worker);
    auto* door = expected->parent()->child(1).getComponent<game::StationDoorHandler>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->pointIndicator, station->pointIndicator);
    EXPECT_FALSE(door->cam->activeSelf());
    EXPECT_GT(expected->parent()->child(3).childCount(), 0u);  // the building the desktop draws
  }
}

}  // namespace

namespace {

// The shelters of the environment seat two different figures each.
TEST_F(GameplaySceneTest, SheltersSeatTwoDifferentFigures) {
  play(0, 0);
  const auto shelters = engine().findObjectsOfType<game::BusStop>();
  ASSERT_FALSE(shelters.empty());
  for (const auto* s : shelters) {
    ASSERT_TRUE(s->tourist1 && s->tourist2) << s->object().name();
    EXPECT_NE(s->tourist1->name(), s->tourist2->name()) << s->object().name();
  }
}

}  // namespace

namespace {

// The scenes play by the mode table of the content they are given, not by the shipped one.
class ChangedModeTable : public testing_support::EngineTest {};

TEST_F(ChangedModeTable, TheContentsTableReachesTheGame) {
  game::GameContent changed = content();
  std::vector<game::ModeInfo> modes = changed.modeTable.all();
  modes[2].levelName = "Open Road {n}";
  changed.modeTable = game::ModeTable(modes);
  game::registerMenuScene(engine(), "MainMenu", changed);
  game::registerGameScenes(engine(), changed);
  store().setInt(game::GameConstants::currentMode, 2);
  engine().scenes().load(2);
  runFor(2.5, 0.05f);
  auto* gc = game::GameplayController::instance.get();
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(gc->levelName);
  EXPECT_EQ(gc->levelName->text, "Open Road 1");
}

}  // namespace
