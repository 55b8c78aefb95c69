#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/nav/WaypointMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/passengers/NPCDisable.h"
#include "game/passengers/Parking.h"
#include "game/presentation/SoundFixture.h"
#include "game/state/GameConstants.h"
#include "support/BusScene.h"
#include "support/ShippedModes.h"

namespace level_test {

// A small gameplay screen: the controller with its HUD and panels, a bus on a flat road with its
// passenger paths, the bus systems, a sound manager, six (empty) mode objects and the two scenes
// that the end of a level loads. Tests add the levels they need with addLevel() and then build().
class GameplayTest : public testing_support::SoundTest {
 protected:
  using Configure = std::function<void(game::LevelController&)>;

  void SetUp() override {
    testing_support::useShippedModes(engine());
    engine().scenes().registerScene(1, "MainMenu", [](engine::Engine&) {});
    engine().scenes().registerScene(2, "Gameplay", [this](engine::Engine&) { gameplayLoaded(); });
  }

  // Builds the gameplay scene when the level run loads it again; empty unless a test follows
  // the run into its next level.
  virtual void gameplayLoaded() {}

  // Stores the mode and level that the menu would have chosen.
  void choose(int mode, int level) {
    store().setInt(game::GameConstants::currentMode, mode);
    store().setInt(game::GameConstants::currentLevel, level);
  }

  // Builds the screen: sound, road, bus, bus systems, the controller. Levels added before build()
  // are placed under their modes; `configure` may change the controller before it wakes. A later
  // build (a reloaded scene) keeps the sound manager, which lives across loads.
  void build(const std::function<void(game::GameplayController&)>& configure = {}) {
    engine::Engine::ActivationHold hold(engine());
    sound = game::SoundManager::instance ? game::SoundManager::instance.get() : &soundManager();
    testing_support::buildGround(engine(), -200, 200);
    buildBus();
    buildBusManager();
    buildController();
    if (configure) configure(*controller);
    for (auto& pending : pendingLevels_)
      placeLevel(pending);
    pendingLevels_.clear();
  }

  // A level object under mode `mode`, switched off until the controller starts it.
  void addLevel(int mode, int index, Configure configure) {
    pendingLevels_.push_back({mode, index, std::move(configure)});
  }

  // Runs the 2-second loading wait and the first frame after it.
  void startLevel() {
    frame();
    runFor(2.05);
  }

  engine::SceneObject& panel(const std::string& name, engine::SceneObject* parent = nullptr) {
    auto& o = engine().createObject(name, parent);
    o.setActive(false);
    return o;
  }
  engine::Handle<engine::Text> label(const std::string& name, engine::SceneObject* parent = nullptr,
                                     bool active = false) {
    auto& o = engine().createObject(name, parent);
    o.setActive(active);
    return o.addComponent<engine::Text>();
  }

  // A passenger model as the stops create it: tagged, with a box collider on a kinematic body,
  // an animation controller and a waypoint mover that starts switched off.
  game::ObjectTemplate passengerModel(const std::string& name, float speed) {
    return [this, name, speed](engine::SceneObject& parent) -> engine::SceneObject& {
      auto& p = engine().createObject(name, &parent);
      p.setTag("Passenger");
      p.addComponent<engine::RigidBody>(60.0f, true);
      p.addComponent<engine::BoxCollider>(engine::Vec3{0.5f, 1.8f, 0.5f}).setCenter({0, 0.9f, 0});
      p.addComponent<engine::AnimationController>();
      auto& mover = p.addComponent<engine::WaypointMover>();
      mover.speed = speed;
      mover.setEnabled(false);
      return p;
    };
  }

  // A stop for a leg: a trigger volume holding the bus, with its ground marker (child 0), spawn
  // anchors (child 1) and finish sign (child 2). Switched off until its leg activates it.
  game::Parking& stop(const std::string& name, engine::Vec3 at, int anchors) {
    auto& o = panel(name);
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider>(engine::Vec3{8, 4, 16}).setTrigger(true);
    auto& parking = o.addComponent<game::Parking>();
    engine().createObject("Marker", &o);
    auto& spawns = engine().createObject("Anchors", &o);
    for (int i = 0; i < anchors; ++i) {
      auto& anchor = engine().createObject("Anchor" + std::to_string(i), &spawns);
      anchor.transform().setLocalPosition({5, 0, static_cast<float>(i)});
      parking.touristsSpawnPositions.push_back(anchor);
    }
    engine().createObject("Sign", &o).addComponent<engine::Image>();
    return parking;
  }
  // Puts the bus inside a stop's volume, as driving there would.
  void arriveAt(const game::Parking& p) {
    const engine::Vec3 at = p.transform().position();
    bus->transform().setPosition({at.x, 0.6f, at.z});
    frames(3);
  }

  game::GameplayController& gc() { return *controller; }
  game::LevelController& level() { return *game::LevelController::instance; }
  engine::VehicleController& vehicle() { return *bus->getComponent<engine::VehicleController>(); }
  game::BusController& seats() { return *bus->getComponent<game::BusController>(); }
  int coins() { return game::GameConstants::TotalCoins(); }
  const std::string& text(const engine::Handle<engine::Text>& t) { return t->text; }
  static bool shown(const engine::ObjectHandle& o) { return o && o->activeInHierarchy(); }
  template <class T>
  static bool shown(const engine::Handle<T>& c) {
    return c && c->object().activeInHierarchy();
  }

  game::SoundManager* sound = nullptr;
  engine::SceneObject* bus = nullptr;
  engine::SceneObject* boardingPath = nullptr;
  engine::SceneObject* alightingPath = nullptr;
  engine::SceneObject* boardTrigger = nullptr;
  engine::SceneObject* alightTrigger = nullptr;
  game::BusManager* busManager = nullptr;
  game::GameplayController* controller = nullptr;
  std::vector<engine::SceneObject*> modeObjects;

 private:
  struct PendingLevel {
    int mode;
    int index;
    Configure configure;
  };

  engine::SceneObject& waypoints(const std::string& name, engine::SceneObject& parent,
                                 const std::vector<engine::Vec3>& local) {
    auto& path = engine().createObject(name, &parent);
    for (size_t i = 0; i < local.size(); ++i)
      engine().createObject(name + std::to_string(i), &path).transform().setLocalPosition(local[i]);
    return path;
  }

  // The counting trigger sits on the last waypoint of its path, so hiding the path switches it off.
  engine::SceneObject& counter(engine::SceneObject& path, bool isOut) {
    auto& end = path.child(path.childCount() - 1);
    auto& volume = end.addComponent<engine::BoxCollider>(engine::Vec3{1.5f, 2, 1.5f});
    volume.setCenter({0, 1, 0});
    volume.setTrigger(true);
    end.addComponent<game::NPCDisable>().isOut = isOut;
    return end;
  }

  void buildBus() {
    bus = &testing_support::buildBus(engine(), {0, 0.6f, 0});  // child 0: the towing point
    auto& paths = engine().createObject("Paths", bus);         // child 1
    // The door is on the right side, 3 m ahead of the centre; seats run along the left side.
    boardingPath = &waypoints("BoardingPath", paths, {{4, 0, 3}, {1.5f, 0, 3}, {0, 0, 2}});
    alightingPath = &waypoints("AlightingPath", paths, {{0, 0, 0}, {1.5f, 0, 3}, {4, 0, 3}});
    boardTrigger = &counter(*boardingPath, false);
    alightTrigger = &counter(*alightingPath, true);
    auto& seatsHolder = engine().createObject("Seats", bus);
    auto& busSeats = bus->addComponent<game::BusController>();
    for (int i = 0; i < 6; ++i) {
      auto& seat = engine().createObject("Seat" + std::to_string(i), &seatsHolder);
      seat.transform().setLocalPosition({-0.8f, 1, -1.0f - static_cast<float>(i)});
      busSeats.touristsSeatPositions.push_back(seat);
    }
    auto& door = engine().createObject("Door", bus);
    door.transform().setLocalPosition({1.25f, 1, 3});
    door.addComponent<engine::AudioSource>().setClip(clip("door"));
    busSeats.door = door;
    busSeats.doorX = 1.5f;
    busSeats.doorZ = 2;
  }

  void buildBusManager() {
    auto& o = engine().createObject("BusManager");
    busManager = &o.addComponent<game::BusManager>();
    busManager->startButton = panel("StartButton");
    busManager->animCam = panel("DoorCamera");
    busManager->cruise = engine().createObject("Cruise");
    busManager->cruiseScreen = panel("CruiseScreen");
    busManager->cruiseText = label("CruiseText");
    busManager->soundNameText = label("StationName");
    busManager->engineMaxHealth = 100;
    busManager->engineHealthFiller = engine().createObject("Health").addComponent<engine::Image>();
    auto& loop = o.addComponent<engine::AudioSource>();
    loop.setClip(clip("brakesLoop", 5));
    busManager->brakesSoundLoop = loop;
  }

  void buildController() {
    auto& hud = engine().createObject("Hud");
    auto& o = engine().createObject("Gameplay");
    controller = &o.addComponent<game::GameplayController>();
    game::GameplayController& g = *controller;
    modeObjects.clear();
    for (int m = 0; m < 6; ++m)
      modeObjects.push_back(&panel("Mode" + std::to_string(m)));
    g.modes.assign(modeObjects.begin(), modeObjects.end());
    g.buses = {bus};
    g.busCanvas = engine().createObject("BusCanvas", &hud);
    g.busCamera = engine().createObject("BusCamera");
    g.arrow = panel("Arrow");
    g.Path = engine().createObject("RouteLine");
    g.levelName = label("LevelName", &hud, true);
    g.numberOfPassengers = 0;
    g.numberOfPassengerTxt = label("PassengerCount", &hud, true);
    g.objective = panel("Objective", &hud);
    g.objectiveText = label("ObjectiveText", g.objective.get(), true);
    g.objectiveOkButton = engine().createObject("ObjectiveOk", g.objective.get());
    g.objectiveOkButton->addComponent<engine::Button>().onClick.subscribe(
        [this] { controller->OkButtonPressed(); });
    g.loading = panel("Loading", &hud);
    g.racePosition = panel("RacePosition", &hud);
    g.racePositionText = label("RacePositionText", g.racePosition.get(), true);
    g.raceCountdown = label("RaceCountdown", &hud);
    g.raceCountdown->text = "READY";
    g.cashText = label("Cash", &hud, true);
    g.Gas = engine().createObject("Gas", g.busCanvas.get()).addComponent<engine::Pedal>();
    g.Gas->object().addComponent<engine::Button>();
    g.Break = engine().createObject("Brake", g.busCanvas.get()).addComponent<engine::Pedal>();
    g.CruiseOn = panel("CruiseOn", g.busCanvas.get());
    g.CruiseOff = engine().createObject("CruiseOff", g.busCanvas.get());
    g.fail = panel("Fail", &hud);
    g.failTxt = label("FailText", g.fail.get(), true);
    g.pause = panel("Pause", &hud);
    g.win = panel("Win", &hud);
    g.complete = panel("Complete", &hud);
    g.completeTextTitle =
        engine().createObject("CompleteTitle", g.complete.get()).addComponent<engine::Image>();
    g.levelCompleteSprite = std::make_shared<engine::Sprite>("LevelComplete");
    g.modeUnlockPopup = panel("ModeUnlock", &hud);
    g.modeUnlockText = label("ModeUnlockText", g.modeUnlockPopup.get(), true);
    g.doubleCoinsButton = panel("DoubleCoins", g.complete.get());
    g.nextButton = panel("Next", g.complete.get());
    g.restartButton = panel("Restart", g.complete.get());
    g.homeButton = panel("Home", g.complete.get());
    g.failedRewardedAD = panel("NoAd", &hud);
    g.cashEarnedText = label("CashEarned", g.complete.get());
    g.totalExpenseText = label("Expense", g.complete.get());
    g.hitCountHeaderText = label("HitsHeader", g.complete.get(), true);
    g.hitCountText = label("Hits", g.complete.get());
    g.seatBeltViolationText = label("SeatBelt", g.complete.get());
    g.timeRewardText = label("TimeReward", g.complete.get());
    g.speedStarCountText = label("SpeedStars", g.complete.get());
    g.totalCashEarnedText = label("Total", g.complete.get());
    g.coinsToDbl = label("CoinsToDouble", g.complete.get(), true);
    g.licenseExpired = panel("LicenseExpired", &hud);
    for (int grade = 1; grade <= 3; ++grade)
      g.license.push_back(panel("License" + std::to_string(grade), &hud));
    g.allSounds = engine().createObject("AllSounds");
    g.positivePopup = panel("Positive", &hud);
    g.negativePopup = panel("Negative", &hud);
    for (int w = 0; w < 2; ++w) {
      auto& weather = engine().createObject("Weather" + std::to_string(w));
      panel("Wind", &weather);
      panel("Rain", &weather);
      g.weather.push_back(weather);
    }
    g.weatherDelay = 10;
    g.weatherStayDelay = 20;
    g.fadeImage = engine().createObject("Fade", &hud).addComponent<engine::Image>();
    g.fadeImage->object().setActive(false);
    g.fadeImage->setAlpha(1);
    g.openDoorsBtn = panel("OpenDoors", &hud);
    g.skipBtn = panel("Skip", &hud);
    g.refreshmentPopUp = panel("Refreshment", &hud);
    g.refreshmentDriveBtn =
        engine().createObject("DriveOn", g.refreshmentPopUp.get()).addComponent<engine::Button>();
    label("DriveOnLabel", &g.refreshmentDriveBtn->object(), true);
    g.refreshmentdelay = 3;
    g.fuelPopUp = panel("FuelPopUp", &hud);
    g.parkingFiller = engine().createObject("ParkFiller", &hud).addComponent<engine::Image>();
    g.parkingFiller->object().setActive(false);
    // Each walks at its own pace, so they reach the bus one after another.
    float speed = 4;
    for (const char* name : {"TouristA", "TouristB", "TouristC", "TouristD", "TouristE"}) {
      g.tourists.push_back(passengerModel(name, speed));
      speed -= 0.5f;
    }
    for (int i = 0; i < 4; ++i)
      g.prisnors.push_back(passengerModel("Prisoner" + std::to_string(i), 3));
    for (int i = 0; i < 3; ++i)
      g.kids.push_back(passengerModel("Kid" + std::to_string(i), 3));
  }

  void placeLevel(const PendingLevel& pending) {
    engine::SceneObject* mode = modeObjects[static_cast<size_t>(pending.mode)];
    while (mode->childCount() <= static_cast<size_t>(pending.index))
      panel("Level" + std::to_string(mode->childCount()), mode);
    engine::SceneObject& levelObject = mode->child(static_cast<size_t>(pending.index));
    auto& lc = levelObject.addComponent<game::LevelController>();
    lc.spawnpoint = engine().createObject("Spawn", &levelObject);
    lc.spawnpoint->transform().setPosition({0, 0.6f, 0});
    lc.timeText = label("TimeText", &panel("Timer"), true);
    lc.fuelFiller =
        engine().createObject("FuelFill", &panel("FuelGauge")).addComponent<engine::Image>();
    lc.innerLevel.push_back({"Drive to the stop", nullptr, {}});
    if (pending.configure) pending.configure(lc);
  }

  std::vector<PendingLevel> pendingLevels_;
};

}  // namespace level_test
