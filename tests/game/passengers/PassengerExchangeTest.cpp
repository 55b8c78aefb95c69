#include <string>

#include "engine/map/MinimapRoute.h"
#include "engine/nav/WaypointMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameplayScene.h"

namespace {

using game::LevelController;
using game::Parking;

// A passenger-transport level of stops: the legs are given by the test, each with its stop.
class PassengerExchange : public level_test::GameplayTest {
 protected:
  // Starts level 0 of mode 0 with one leg per stop built by `stops`, and confirms the first.
  void play(const std::function<void()>& makeStops, const Configure& configure = {}) {
    choose(0, 0);
    addLevel(0, 0, [this, makeStops, configure](LevelController& l) {
      if (configure) configure(l);
      makeStops();
      l.innerLevel.clear();
      for (Parking* p : legs)
        l.innerLevel.push_back({"", nullptr, p->object()});
      l.innerLevel[0].objectiveText = "Go to the first stop";
    });
    build();
    startLevel();
    gc().OkButtonPressed();
    frame();
  }
  Parking& addStop(const std::string& name, float z, int anchors) {
    legs.push_back(&stop(name, {0, 0, z}, anchors));
    return *legs.back();
  }
  // Runs until `done` holds, at most `seconds`; returns whether it did.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  engine::RigidBody& body() { return *bus->getComponent<engine::RigidBody>(); }

  std::vector<Parking*> legs;
};

TEST_F(PassengerExchange, PassengersBoardAtOneStopAndPayTenEachAtTheNext) {
  play([this] {
    Parking& pickUp = addStop("PickUp", 40, 2);
    pickUp.isStart = true;
    pickUp.passengersAtStation = 2;
    addStop("DropOff", 80, 0).isEnd = true;
  });
  Parking& pickUp = *legs[0];
  ASSERT_TRUE(pickUp.object().activeSelf()) << "the first leg's stop is switched on";
  ASSERT_EQ(pickUp.tourists.size(), 2u);
  EXPECT_EQ(pickUp.tourists[0]->parent(), &pickUp.object().child(1).child(0));
  EXPECT_TRUE(boardingPath->activeSelf());
  EXPECT_FALSE(alightingPath->activeSelf());
  game::GameConstants::TotalCoins(0);

  arriveAt(pickUp);
  EXPECT_TRUE(pickUp.once);
  EXPECT_FALSE(vehicle().canControl());
  EXPECT_FALSE(vehicle().engineRunning());
  EXPECT_TRUE(body().isKinematic());
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(pickUp.object().child(0).activeSelf()) << "ground marker hidden";
  EXPECT_EQ(gc().currentParkingSpot.get(), &pickUp);
  runFor(1.6);
  EXPECT_TRUE(shown(gc().openDoorsBtn));
  EXPECT_TRUE(busManager->animCam->activeSelf());
  EXPECT_FALSE(shown(gc().busCamera));

  gc().OpenDoors();
  EXPECT_FALSE(shown(gc().openDoorsBtn));
  EXPECT_TRUE(shown(gc().skipBtn));
  ASSERT_TRUE(runUntil([&] { return seats().passengersInTheBus == 1; }, 10));
  EXPECT_FALSE(shown(gc().openDoorsBtn)) << "only once the last one has sat down";
  ASSERT_TRUE(runUntil([&] { return seats().passengersInTheBus == 2; }, 10));
  EXPECT_EQ(pickUp.passengersAtStation, 0);
  EXPECT_EQ(gc().numberOfPassengers, 2);
  EXPECT_EQ(seats().seatIndex, 2);
  EXPECT_TRUE(shown(gc().openDoorsBtn));
  EXPECT_FALSE(shown(gc().skipBtn));
  ASSERT_TRUE(seats().touristsInBus[1]);
  EXPECT_EQ(seats().touristsInBus[1]->parent(), seats().touristsSeatPositions[1].get());
  EXPECT_EQ(coins(), 0) << "boarding is free";

  gc().OpenDoors();  // the exchange is over: the doors close
  runFor(1.05);
  EXPECT_EQ(level().innerLevelIndex, 1);
  EXPECT_FALSE(pickUp.object().activeSelf());
  EXPECT_EQ(text(gc().numberOfPassengerTxt), "2");
  Parking& dropOff = *legs[1];
  EXPECT_TRUE(dropOff.object().activeSelf());
  EXPECT_TRUE(vehicle().engineRunning()) << "a later leg starts at once";
  EXPECT_TRUE(vehicle().canControl());
  EXPECT_FALSE(body().isKinematic());
  EXPECT_TRUE(alightingPath->activeSelf());

  arriveAt(dropOff);
  runFor(1.6);
  ASSERT_TRUE(shown(gc().openDoorsBtn));
  gc().OpenDoors();
  ASSERT_TRUE(runUntil([&] { return seats().passengersInTheBus == 1; }, 10));
  EXPECT_EQ(coins(), 10);
  ASSERT_TRUE(runUntil([&] { return seats().passengersInTheBus == 0; }, 10));
  EXPECT_EQ(coins(), 20);
  EXPECT_EQ(dropOff.passengersAtStation, 2);
  EXPECT_TRUE(shown(gc().openDoorsBtn));
  runFor(2.1);
  EXPECT_FALSE(engine().findAnyByName("TouristA")) << "gone 2 s after stepping out";
  gc().OpenDoors();
  runFor(1.05);
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_TRUE(shown(gc().win));
}

TEST_F(PassengerExchange, EveryoneSeatedOnArrivalStepsOutHoweverFastTheyWalk) {
  play([this] { addStop("DropOff", 40, 0).isEnd = true; });
  // Four seated passengers who leave the bus in a fifth of a second each.
  for (int i = 0; i < 4; ++i) {
    auto& seat = *seats().touristsSeatPositions[static_cast<size_t>(i)];
    auto& p = gc().tourists[0](seat);
    p.getComponent<engine::BoxCollider>()->setEnabled(false);
    p.getComponent<engine::WaypointMover>()->speed = 40;
    seats().touristsInBus[static_cast<size_t>(i)] = p;
  }
  seats().passengersInTheBus = 4;
  seats().seatIndex = 4;
  game::GameConstants::TotalCoins(0);
  arriveAt(*legs[0]);
  runFor(1.6);
  gc().OpenDoors();
  ASSERT_TRUE(runUntil([&] { return seats().passengersInTheBus == 0; }, 8));
  EXPECT_EQ(coins(), 40);
  EXPECT_EQ(seats().seatIndex, 0);
  EXPECT_TRUE(shown(gc().openDoorsBtn));
}

TEST_F(PassengerExchange, SkipSeatsEveryoneAndClosesTheDoorsTwoSecondsLater) {
  play([this] {
    Parking& pickUp = addStop("PickUp", 40, 3);
    pickUp.isStart = true;
    pickUp.passengersAtStation = 3;
    addStop("Next", 80, 0);
  });
  arriveAt(*legs[0]);
  runFor(1.6);
  gc().OpenDoors();
  runFor(0.1);
  gc().SkipPassengerONandOFF();
  EXPECT_TRUE(gc().didSkipPassengerONOFF);
  bool buttonSeen = false;
  for (double t = 0; t < 1.9; t += kFrame) {
    frame();
    buttonSeen = buttonSeen || shown(gc().openDoorsBtn);
  }
  EXPECT_EQ(seats().passengersInTheBus, 3);
  EXPECT_FALSE(buttonSeen) << "not shown again after a skip";
  runFor(0.2);
  EXPECT_FALSE(gc().didSkipPassengerONOFF) << "the doors closed";
  EXPECT_EQ(level().innerLevelIndex, 0);
  runFor(1.0);
  EXPECT_EQ(level().innerLevelIndex, 1);
  EXPECT_EQ(seats().passengersInTheBus, 3);
}

TEST_F(PassengerExchange, SkippingAtTheLastStopSendsEveryoneOutAndEndsTheLevel) {
  play([this] { addStop("DropOff", 40, 0).isEnd = true; });
  for (int i = 0; i < 3; ++i) {
    auto& p = gc().tourists[static_cast<size_t>(i)](
        *seats().touristsSeatPositions[static_cast<size_t>(i)]);
    p.getComponent<engine::BoxCollider>()->setEnabled(false);
    seats().touristsInBus[static_cast<size_t>(i)] = p;
  }
  seats().passengersInTheBus = 3;
  seats().seatIndex = 3;
  game::GameConstants::TotalCoins(0);
  arriveAt(*legs[0]);
  runFor(1.6);
  gc().OpenDoors();
  runFor(1.1);  // the first one is on the way
  gc().SkipPassengerONandOFF();
  frames(3);
  EXPECT_EQ(seats().passengersInTheBus, 0);
  EXPECT_EQ(coins(), 30);
  EXPECT_TRUE(shown(gc().openDoorsBtn)) << "the bus emptied during a skip";
  EXPECT_TRUE(busManager->animCam->activeSelf());
  runFor(1.0);
  for (const char* name : {"TouristA", "TouristB", "TouristC"}) {
    ASSERT_NE(engine().findAnyByName(name), nullptr);
    EXPECT_FALSE(engine().findAnyByName(name)->activeSelf()) << name << " is not sent off again";
  }
  runFor(1.0);
  EXPECT_FALSE(shown(gc().openDoorsBtn));
  runFor(1.1);
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_EQ(coins(), 30) << "nobody paid twice";
}

// City tour: free pickup spots, each routing to its drop spot; every second drop wins.
class CityTour : public PassengerExchange {
 protected:
  void SetUp() override {
    PassengerExchange::SetUp();
    choose(5, 0);
    build([this](game::GameplayController& g) {
      auto& routes = panel("CityRoutes");
      route = &routes.addComponent<engine::MinimapRoute>();
      g.modeMapRoutes = {routes, panel("HillRoutes")};
      auto& tour = modeObjects[5]->addComponent<LevelController>();
      pickUps = &engine().createObject("PickUps");
      tour.allPickUpPoints = *pickUps;
      tour.innerLevel.push_back({"Pick up tourists", nullptr, {}});
      for (int pair = 0; pair < 2; ++pair) {
        const float z = 40.0f + 80.0f * static_cast<float>(pair);
        Parking& pick = stop("PickUp" + std::to_string(pair), {0, 0, z}, 1);
        pick.object().setParent(pickUps);
        pick.object().setActive(true);
        Parking& drop = stop("Drop" + std::to_string(pair), {0, 0, z + 40}, 0);
        for (Parking* p : {&pick, &drop})
          p->isFreeModeSpot = true;
        pick.isStart = true;
        pick.passengersAtStation = 1;
        pick.endingPoint = drop.object();
        drop.isEnd = true;
        drop.endingPoint = pick.object();
        spots.push_back(&pick);
        spots.push_back(&drop);
      }
    });
    startLevel();
    gc().OkButtonPressed();
    busManager->StartEngine();
  }
  // Arrives at a spot, lets its passengers board or alight and closes the doors.
  void serve(Parking& spot) {
    arriveAt(spot);
    runFor(1.6);
    gc().OpenDoors();
    runUntil([&] { return shown(gc().openDoorsBtn); }, 10);
    gc().OpenDoors();
    runFor(1.05);
  }

  engine::MinimapRoute* route = nullptr;
  engine::SceneObject* pickUps = nullptr;
  std::vector<Parking*> spots;  // pickup 0, drop 0, pickup 1, drop 1
};

TEST_F(CityTour, APickupRoutesToItsDropAndEverySecondDropWins) {
  game::GameConstants::TotalCoins(0);
  ASSERT_EQ(gc().allPickUpPoints.get(), pickUps);
  serve(*spots[0]);
  EXPECT_EQ(seats().passengersInTheBus, 1);
  EXPECT_EQ(gc().parkCounter, 1);
  EXPECT_TRUE(spots[1]->object().activeSelf());
  EXPECT_FALSE(spots[0]->object().activeSelf());
  EXPECT_FALSE(pickUps->activeSelf()) << "the other pickups are hidden";
  EXPECT_TRUE(route->object().activeSelf());
  EXPECT_EQ(route->destinationPoint(), &spots[1]->object());
  EXPECT_TRUE(vehicle().engineRunning());
  EXPECT_TRUE(vehicle().canControl());

  serve(*spots[1]);
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(route->destinationPoint(), nullptr);
  EXPECT_TRUE(pickUps->activeSelf());
  EXPECT_EQ(gc().previousParkingSpot.get(), spots[0]);
  EXPECT_FALSE(gc().levelCompleted) << "one pair is not enough";

  serve(*spots[2]);
  EXPECT_EQ(gc().parkCounter, 2);
  serve(*spots[3]);
  EXPECT_EQ(coins(), 20);
  EXPECT_EQ(gc().parkCounter, 0);
  EXPECT_TRUE(spots[0]->object().activeSelf()) << "the remembered spot comes back";
  EXPECT_TRUE(shown(gc().win));
  EXPECT_EQ(gc().previousParkingSpot.get(), spots[2]);
}

class FigureSets : public PassengerExchange, public testing::WithParamInterface<bool> {};

TEST_P(FigureSets, PrisonerAndKidsLevelsReuseTheirLastModelForLaterPassengers) {
  const bool prisoners = GetParam();
  play(
      [this] {
        Parking& pickUp = addStop("PickUp", 40, 6);
        pickUp.isStart = true;
        pickUp.passengersAtStation = 6;
      },
      [prisoners](LevelController& l) {
        l.isPrisnorLevel = prisoners;
        l.isKidsLevel = !prisoners;
      });
  const char* const expected[2][6] = {
      {"Kid0", "Kid1", "Kid2", "Kid2", "Kid2", "Kid2"},
      {"Prisoner0", "Prisoner1", "Prisoner2", "Prisoner3", "Prisoner3", "Prisoner3"}};
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_TRUE(legs[0]->tourists[i]) << i;
    EXPECT_EQ(legs[0]->tourists[i]->name(), expected[prisoners ? 1 : 0][i]);
    EXPECT_EQ(legs[0]->tourists[i]->parent(), &legs[0]->object().child(1).child(i));
    EXPECT_FALSE(legs[0]->tourists[i]->getComponent<engine::BoxCollider>()->enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, FigureSets, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? "Prisoners" : "Kids";
                         });

TEST_F(PassengerExchange, WaitingPassengersAreLimitedToTheSpawnAnchors) {
  play([this] {
    Parking& pickUp = addStop("PickUp", 40, 2);
    pickUp.isStart = true;
    pickUp.passengersAtStation = 5;
  });
  EXPECT_EQ(legs[0]->passengersAtStation, 2);
  EXPECT_EQ(legs[0]->passengersWereAtStation, 5);
  EXPECT_EQ(legs[0]->object().child(1).child(1).childCount(), 1u);
  EXPECT_FALSE(legs[0]->tourists[2]);
}

TEST_F(PassengerExchange, AFuelStopFillsTheTankToFull) {
  play([this] {
    addStop("Fuel", 40, 0).isFuel = true;
    addStop("Next", 80, 0);
  });
  vehicle().setFuelTank(70);
  arriveAt(*legs[0]);
  runFor(1.6);
  EXPECT_TRUE(shown(level().fuelFiller));
  EXPECT_FALSE(shown(gc().openDoorsBtn));
  runFor(5.5);
  EXPECT_FLOAT_EQ(vehicle().fuelTank(), 70);
  runFor(0.6);
  EXPECT_NEAR(vehicle().fuelTank(), 62, 0.01) << "the next leg's drive has begun";
  EXPECT_FALSE(shown(level().fuelFiller));
  EXPECT_EQ(level().innerLevelIndex, 1);
  EXPECT_FALSE(legs[0]->object().activeSelf());
}

TEST_F(PassengerExchange, ARefreshmentStopCountsDownOnceForTheWholeRun) {
  play([this] {
    addStop("Rest", 40, 0).isRefreshment = true;
    addStop("Rest2", 80, 0).isRefreshment = true;
    addStop("Next", 120, 0);
  });
  seats().passengersInTheBus = 2;
  arriveAt(*legs[0]);
  runFor(1.6);
  ASSERT_TRUE(shown(gc().refreshmentPopUp));
  auto& drive = *gc().refreshmentDriveBtn;
  const auto* countdown = drive.object().child(0).getComponent<engine::Text>();
  EXPECT_FALSE(drive.interactable);
  runFor(1.0);
  EXPECT_EQ(countdown->text, "2");
  runFor(1.0);
  EXPECT_EQ(countdown->text, "1");
  EXPECT_FALSE(drive.interactable);
  runFor(1.0);
  EXPECT_EQ(countdown->text, "0");
  EXPECT_TRUE(drive.interactable);
  gc().StartDriveAfterRefreshment();
  EXPECT_FALSE(shown(gc().refreshmentPopUp));
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_EQ(level().innerLevelIndex, 1);

  arriveAt(*legs[1]);
  runFor(1.6);
  EXPECT_FALSE(drive.interactable);
  runFor(1.0);
  EXPECT_TRUE(drive.interactable) << "the countdown is not reset";
  EXPECT_EQ(countdown->text, "0");
}

TEST_F(PassengerExchange, AStopServesOneArrivalOnly) {
  play([this] {
    Parking& pickUp = addStop("PickUp", 40, 1);
    pickUp.isStart = true;
    pickUp.passengersAtStation = 1;
  });
  arriveAt(*legs[0]);
  runFor(1.6);
  vehicle().setCanControl(true);
  gc().busCanvas->setActive(true);
  bus->transform().setPosition({0, 0.6f, 0});
  frames(3);
  arriveAt(*legs[0]);
  runFor(1.6);
  EXPECT_TRUE(vehicle().canControl());
  EXPECT_TRUE(shown(gc().busCanvas));
}

TEST_F(PassengerExchange, TheEmptyLastStopFinishesTheLevel) {
  play([this] { addStop("Last", 40, 0); });
  arriveAt(*legs[0]);
  runFor(1.6);
  EXPECT_TRUE(shown(gc().parkingFiller));
  EXPECT_EQ(legs[0]->object().child(2).getComponent<engine::Image>()->color,
            (engine::Color{0, 150.0f / 255.0f, 0, 1}));
  runFor(2.3);
  EXPECT_FALSE(gc().levelCompleted);
  runFor(0.2);
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_FALSE(shown(gc().parkingFiller));
}

}  // namespace
