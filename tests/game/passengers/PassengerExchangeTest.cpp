/*
 * Plays the exchange of passengers at stops, from arrival to the start of the next leg or the end
 * of the level. The first tests run on levels written here as JSON, the city tour on its pickup
 * and drop spots. The usual path is to arrive, wait 1.6 s for the doors button, press it, let the
 * figures walk, press it again to close, and wait about a second for the next leg. The tests share
 * counters with the game: seated passengers, the seat index and the coins, which are set to 0
 * where fares are counted.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/map/MinimapRoute.h"
#include "engine/nav/WaypointMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "support/ShippedGameplay.h"

namespace {

using game::LevelController;
using game::Parking;

// Builds the JSON of one leg. flags is searched for each flag's name, so one string may switch on
// several: "isStart" makes isStart true and the other four false. The texts go in unescaped and
// must hold no quotes.
std::string leg(const std::string& stop, const std::string& flags, int passengers,
                const std::string& objective = "") {
  std::string out = "{\"objective\": \"" + objective + "\", \"stop\": \"" + stop + "\"";
  for (const char* f : {"isStart", "isEnd", "isFuel", "isRefreshment", "isParking"})
    out +=
        std::string(", \"") + f + "\": " + (flags.find(f) != std::string::npos ? "true" : "false");
  return out + ", \"passengers\": " + std::to_string(passengers) + "}";
}

// Builds one level around the legs. Time limit, low fuel, brake failure and the other hazards are
// off, so nothing but the stops decides how it goes. figures picks one special set of passengers,
// "prisoners" or "kids"; any other text leaves both off.
std::string level(const std::vector<std::string>& legs, const std::string& figures = "") {
  std::string out =
      "{\"spawn\": \"Spawn_J_A\", \"cashEarned\": 400, \"timeLimit\": false, \"totalTime\": 0, "
      "\"lowFuel\": false, \"fuel\": 0, \"weather\": {\"kind\": \"none\", \"alwaysOn\": false, "
      "\"delay\": 40, \"stay\": 70}, \"prisoners\": " +
      std::string(figures == "prisoners" ? "true" : "false") +
      ", \"kids\": " + (figures == "kids" ? "true" : "false") +
      ", \"brakesFail\": false, \"speedLimit\": false, \"trafficLights\": false, "
      "\"radioStation\": 0, \"legs\": [";
  for (size_t i = 0; i < legs.size(); ++i)
    out += (i ? ", " : "") + legs[i];
  return out + "]}";
}

// Passenger-transport levels of stops along the first roads of the hill environment.
enum Level {
  kBoardThenAlight,  // two wait at the first stop, the second ends the level
  kLastStopOnly,     // one stop that ends the level
  kBoardThenDrive,   // three board, then the end
  kPrisoners,        // six prisoners wait, then the end
  kKids,             // six kids wait, then the end
  kFuelStop,         // a fuel stop, then the end
  kRefreshments,     // one boards, two refreshment stops, the end
};

const game::GameContent& exchangeContent() {
  const std::string first = "Go to the first stop";
  const std::string boardThenAlight =
      level({leg("Stop_J_A", "isStart", 2, first), leg("Stop_A_B", "isEnd", 0)});
  // kBoardThenAlight is missing from the list below because its value is 0 and the default level
  // passed before the list serves it. The other enum values are level indexes too, so reordering
  // the enum moves the levels.
  return gameplay_test::contentWith(
      "passenger_transport.json",
      gameplay_test::levelsFile(
          0, "Hillway_Day", 20, boardThenAlight,
          {{kLastStopOnly, level({leg("Stop_J_A", "isEnd", 0, first)})},
           {kBoardThenDrive,
            level({leg("Stop_J_A", "isStart", 3, first), leg("Stop_A_B", "isEnd", 0)})},
           {kPrisoners, level({leg("Stop_J_A", "isStart", 6, first), leg("Stop_A_B", "isEnd", 0)},
                              "prisoners")},
           {kKids,
            level({leg("Stop_J_A", "isStart", 6, first), leg("Stop_A_B", "isEnd", 0)}, "kids")},
           {kFuelStop, level({leg("Stop_J_A", "isFuel", 0, first), leg("Stop_A_B", "isEnd", 0)})},
           {kRefreshments,
            level({leg("Stop_J_A", "isStart", 1, first), leg("Stop_A_B", "isRefreshment", 0),
                   leg("Stop_B_C", "isRefreshment", 0), leg("Stop_C_D", "isEnd", 0)})}}));
}

// A passenger-transport level of stops: each leg has its stop.
class PassengerExchange : public gameplay_test::GameplayTest {
 protected:
  // Swaps the passenger-transport levels for the ones above; play then picks one by its enum
  // value.
  const game::GameContent& content() override { return exchangeContent(); }

  // Starts level `index` of mode 0 and confirms its first leg.
  void play(int index) {
    // The order matters: the level is chosen before the scene is built, and its first leg begins
    // only once the objective is confirmed. The last frame lets the stop put out its passengers.
    choose(0, index);
    build();
    startLevel();
    gc().OkButtonPressed();
    frame();
    // The pointers belong to the scene just built, so those of an earlier call must go.
    legs.clear();
    for (size_t i = 0; i < level().innerLevel.size(); ++i)
      legs.push_back(&stopOfLeg(i));
  }
  // Runs until `done` holds, at most `seconds`; returns whether it did.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      // Checked before the frame, so a condition that already holds costs no time. The check after
      // the loop catches what the last frame brought about.
      if (done()) return true;
      frame();
    }
    return done();
  }
  engine::RigidBody& body() { return *bus->getComponent<engine::RigidBody>(); }

  // One stop per leg, in the order of innerLevel, so legs[i] is the stop served while
  // innerLevelIndex is i.
  std::vector<Parking*> legs;
};

TEST_F(PassengerExchange, PassengersBoardAtOneStopAndPayTenEachAtTheNext) {
  play(kBoardThenAlight);
  Parking& pickUp = *legs[0];
  ASSERT_TRUE(pickUp.object().activeSelf()) << "the first leg's stop is switched on";
  ASSERT_EQ(pickUp.tourists.size(), 2u);
  // A handle and not a pointer: it turns false once the object is destroyed, which the end of the
  // test relies on.
  const engine::ObjectHandle first = pickUp.tourists[0];
  // Every figure walks at the same pace: the second one is slowed so they arrive one by one.
  auto* second = pickUp.tourists[1]->getComponent<engine::WaypointMover>();
  second->speed /= 2;
  // Waiting passenger i stands under anchor i, a child of the stop's second child.
  EXPECT_EQ(pickUp.tourists[0]->parent(), &pickUp.object().child(1).child(0));
  EXPECT_TRUE(boardingPath->activeSelf());
  EXPECT_FALSE(alightingPath->activeSelf());
  // From zero, the balance is simply ten times the passengers who have stepped out.
  game::GameConstants::TotalCoins(0);

  // Arrival alone takes the bus away from the player: control and engine off, body held still, HUD
  // hidden. The checks that follow run before any further time passes.
  arriveAt(pickUp);
  EXPECT_TRUE(pickUp.once);
  EXPECT_FALSE(vehicle().canControl());
  EXPECT_FALSE(vehicle().engineRunning());
  EXPECT_TRUE(body().isKinematic());
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(pickUp.object().child(0).activeSelf()) << "ground marker hidden";
  EXPECT_EQ(gc().currentParkingSpot.get(), &pickUp);
  // The doors button and the change to the animation camera come with a delay after arrival; 1.6 s
  // is enough for both.
  runFor(1.6);
  EXPECT_TRUE(shown(gc().openDoorsBtn));
  EXPECT_TRUE(busManager->animCam->activeSelf());
  EXPECT_FALSE(shown(gc().busCamera));

  gc().OpenDoors();
  EXPECT_FALSE(shown(gc().openDoorsBtn));
  EXPECT_TRUE(shown(gc().skipBtn));
  // The 40 s are only an upper limit, generous because the second figure walks at half speed.
  ASSERT_TRUE(runUntil([&] { return seats().passengersInTheBus == 1; }, 40));
  EXPECT_FALSE(shown(gc().openDoorsBtn)) << "only once the last one has sat down";
  ASSERT_TRUE(runUntil([&] { return seats().passengersInTheBus == 2; }, 40));
  EXPECT_EQ(pickUp.passengersAtStation, 0);
  EXPECT_EQ(gc().numberOfPassengers, 2);
  EXPECT_EQ(seats().seatIndex, 2);
  EXPECT_TRUE(shown(gc().openDoorsBtn));
  EXPECT_FALSE(shown(gc().skipBtn));
  // Makes sure of the seat before it is followed below, as an empty handle would crash the test.
  ASSERT_TRUE(seats().touristsInBus[1]);
  EXPECT_EQ(seats().touristsInBus[1]->parent(), seats().touristsSeatPositions[1].get());
  EXPECT_EQ(coins(), 0) << "boarding is free";

  gc().OpenDoors();  // the exchange is over: the doors close
  // The next leg starts about a second after the doors are closed, and with it the old stop goes
  // off and the new one on.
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
  ASSERT_TRUE(runUntil([&] { return seats().passengersInTheBus == 1; }, 40));
  // The fare is paid when a passenger steps out, one by one: 10 after the first, 20 after the
  // second.
  EXPECT_EQ(coins(), 10);
  ASSERT_TRUE(runUntil([&] { return seats().passengersInTheBus == 0; }, 40));
  EXPECT_EQ(coins(), 20);
  EXPECT_EQ(dropOff.passengersAtStation, 2);
  EXPECT_TRUE(shown(gc().openDoorsBtn));
  runFor(2.1);
  EXPECT_FALSE(first) << "gone 2 s after stepping out";
  gc().OpenDoors();
  runFor(1.05);
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_TRUE(shown(gc().win));
}

TEST_F(PassengerExchange, EveryoneSeatedOnArrivalStepsOutHoweverFastTheyWalk) {
  // The stop has nobody waiting and is the last, so the exchange consists of getting out alone.
  play(kLastStopOnly);
  // Four seated passengers who leave the bus in a fifth of a second each.
  for (int i = 0; i < 4; ++i) {
    // Seats the passengers by hand: a copy of the model under the seat, its collider off, entered
    // in touristsInBus at the seat's index.
    auto& seat = *seats().touristsSeatPositions[static_cast<size_t>(i)];
    auto& p = gc().tourists[0](seat);
    p.getComponent<engine::BoxCollider>()->setEnabled(false);
    p.getComponent<engine::WaypointMover>()->speed = 40;
    seats().touristsInBus[static_cast<size_t>(i)] = p;
  }
  // Boarding was bypassed, so both counters are set to match the four seats filled above. The
  // exchange goes by them.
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
  play(kBoardThenDrive);
  arriveAt(*legs[0]);
  runFor(1.6);
  gc().OpenDoors();
  // Skips just after the doors open, before the three had time to walk to the bus.
  runFor(0.1);
  gc().SkipPassengerONandOFF();
  EXPECT_TRUE(gc().didSkipPassengerONOFF);
  bool buttonSeen = false;
  // Checks every frame, because a button that flashed up for a moment would be missed by a single
  // look at the end.
  for (double t = 0; t < 1.9; t += kFrame) {
    frame();
    buttonSeen = buttonSeen || shown(gc().openDoorsBtn);
  }
  EXPECT_EQ(seats().passengersInTheBus, 3);
  EXPECT_FALSE(buttonSeen) << "not shown again after a skip";
  // 1.9 s and 0.2 s take the time past the two seconds after which the doors close by themselves.
  // The next leg still needs its own second after that, so the index is 0 here.
  runFor(0.2);
  EXPECT_FALSE(gc().didSkipPassengerONOFF) << "the doors closed";
  EXPECT_EQ(level().innerLevelIndex, 0);
  runFor(1.0);
  EXPECT_EQ(level().innerLevelIndex, 1);
  EXPECT_EQ(seats().passengersInTheBus, 3);
}

TEST_F(PassengerExchange, SkippingAtTheLastStopSendsEveryoneOutAndEndsTheLevel) {
  play(kLastStopOnly);
  // Kept apart from the seats, which are emptied by the skip, so the figures can still be looked
  // at afterwards.
  std::vector<engine::ObjectHandle> aboard;
  for (int i = 0; i < 3; ++i) {
    auto& p = gc().tourists[static_cast<size_t>(i)](
        *seats().touristsSeatPositions[static_cast<size_t>(i)]);
    p.getComponent<engine::BoxCollider>()->setEnabled(false);
    seats().touristsInBus[static_cast<size_t>(i)] = p;
    aboard.push_back(p);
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
  // Three fares of 10, with the one already walking counted once like the two still seated.
  EXPECT_EQ(coins(), 30);
  EXPECT_TRUE(shown(gc().openDoorsBtn)) << "the bus emptied during a skip";
  EXPECT_TRUE(busManager->animCam->activeSelf());
  runFor(1.0);
  // A second after the skip the figures still exist but are switched off. An active one would mean
  // that the interrupted walk had gone on and sent it out again.
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(aboard[i]) << i;
    EXPECT_FALSE(aboard[i]->activeSelf()) << aboard[i]->name() << " is not sent off again";
  }
  runFor(1.0);
  EXPECT_FALSE(shown(gc().openDoorsBtn));
  // As after an ordinary stop, the end follows about a second after the doors have closed.
  runFor(1.1);
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_EQ(coins(), 30) << "nobody paid twice";
}

// City tour: free pickup spots, each routing to its drop spot; every second drop wins.
class CityTour : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    choose(5, 0);
    build();
    // In this mode the controller sits on the mode's own object, not on a child per level as in
    // mode 0.
    auto& tour = *modeObjects[5]->getComponent<LevelController>();
    pickUps = tour.allPickUpPoints.get();
    // Stores each pickup followed by its drop, so spots[2 * n] and spots[2 * n + 1] belong
    // together.
    for (size_t pair = 0; pair < 2; ++pair) {
      auto* pick = pickUps->child(pair).getComponent<Parking>();
      spots.push_back(pick);
      spots.push_back(pick->endingPoint->getComponent<Parking>());
      // Read before the level runs, because boarding counts passengersAtStation down.
      waiting.push_back(pick->passengersAtStation);
    }
    route = gc().modeMapRoutes.at(0)->getComponent<engine::MinimapRoute>();
    startLevel();
    gc().OkButtonPressed();
    busManager->StartEngine();
  }
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // Arrives at a spot, lets its passengers board or alight and closes the doors.
  void serve(Parking& spot) {
    arriveAt(spot);
    runFor(1.6);
    gc().OpenDoors();
    runFor(0.1);
    // Opening the doors hides the button and the last passenger brings it back, so its return
    // marks the end of the exchange. The second press then closes the doors.
    runUntil([&] { return shown(gc().openDoorsBtn); }, 40);
    gc().OpenDoors();
    runFor(1.05);
  }

  engine::MinimapRoute* route = nullptr;
  engine::SceneObject* pickUps = nullptr;
  std::vector<Parking*> spots;  // pickup 0, drop 0, pickup 1, drop 1
  std::vector<int> waiting;     // at pickup 0 and 1
};

TEST_F(CityTour, APickupRoutesToItsDropAndEverySecondDropWins) {
  game::GameConstants::TotalCoins(0);
  ASSERT_EQ(gc().allPickUpPoints.get(), pickUps);
  serve(*spots[0]);
  EXPECT_EQ(seats().passengersInTheBus, waiting[0]);
  // parkCounter goes up with each pickup, 1 and then 2, and is back at 0 after the drop that wins.
  EXPECT_EQ(gc().parkCounter, 1);
  EXPECT_TRUE(spots[1]->object().activeSelf());
  EXPECT_FALSE(spots[0]->object().activeSelf());
  EXPECT_FALSE(pickUps->activeSelf()) << "the other pickups are hidden";
  EXPECT_TRUE(route->object().activeSelf());
  // The map route points at the drop only while passengers are aboard; after the drop it has no
  // destination.
  EXPECT_EQ(route->destinationPoint(), &spots[1]->object());
  EXPECT_TRUE(vehicle().engineRunning());
  EXPECT_TRUE(vehicle().canControl());

  serve(*spots[1]);
  EXPECT_EQ(coins(), 10 * waiting[0]);
  EXPECT_EQ(route->destinationPoint(), nullptr);
  EXPECT_TRUE(pickUps->activeSelf());
  // The pickup just served is remembered and comes back only after the next pair: spots[0] is
  // active again once spots[3] is done, when spots[2] takes its place as the remembered one.
  EXPECT_EQ(gc().previousParkingSpot.get(), spots[0]);
  EXPECT_FALSE(gc().levelCompleted) << "one pair is not enough";

  serve(*spots[2]);
  EXPECT_EQ(gc().parkCounter, 2);
  serve(*spots[3]);
  EXPECT_EQ(coins(), 10 * (waiting[0] + waiting[1]));
  EXPECT_EQ(gc().parkCounter, 0);
  EXPECT_TRUE(spots[0]->object().activeSelf()) << "the remembered spot comes back";
  EXPECT_TRUE(shown(gc().win));
  EXPECT_EQ(gc().previousParkingSpot.get(), spots[2]);
}

// Runs on the same levels and helpers as PassengerExchange; the parameter is true for prisoners
// and false for kids.
class FigureSets : public PassengerExchange, public testing::WithParamInterface<bool> {};

TEST_P(FigureSets, PrisonerAndKidsLevelsReuseTheirLastModelForLaterPassengers) {
  const bool prisoners = GetParam();
  play(prisoners ? kPrisoners : kKids);
  const auto& models = prisoners ? content().gameplay.prisoners : content().gameplay.kids;
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_TRUE(legs[0]->tourists[i]) << i;
    // Passengers beyond the list take its last model. With four models, say, passengers 0 to 3 get
    // their own and 4 and 5 both get model 3.
    EXPECT_EQ(legs[0]->tourists[i]->name(), models[std::min(i, models.size() - 1)].name);
    EXPECT_EQ(legs[0]->tourists[i]->parent(), &legs[0]->object().child(1).child(i));
    EXPECT_FALSE(legs[0]->tourists[i]->getComponent<engine::BoxCollider>()->enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, FigureSets, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           // Gives the two runs readable names in the test report in place of
                           // numbers.
                           return p.param ? "Prisoners" : "Kids";
                         });

// The loader refuses more waiting passengers than a stop has places: the test takes places away
// from the shipped stop before the level starts.
TEST_F(PassengerExchange, WaitingPassengersAreLimitedToTheSpawnAnchors) {
  // The steps of play are written out because the stop has to be changed between build and
  // startLevel; once the level has started the passengers are already placed.
  choose(0, kBoardThenAlight);
  build();
  auto& lc = *modeObjects[0]->child(kBoardThenAlight).getComponent<LevelController>();
  auto& pickUp = *lc.innerLevel[0].parking->getComponent<Parking>();
  // Two anchors for five passengers: the count drops to 2, while passengersWereAtStation keeps the
  // 5. Anchor 2 and the third tourist entry stay empty.
  pickUp.touristsSpawnPositions.resize(2);
  pickUp.passengersAtStation = 5;
  startLevel();
  gc().OkButtonPressed();
  frame();
  EXPECT_EQ(pickUp.passengersAtStation, 2);
  EXPECT_EQ(pickUp.passengersWereAtStation, 5);
  EXPECT_EQ(pickUp.object().child(1).child(1).childCount(), 1u);
  EXPECT_EQ(pickUp.object().child(1).child(2).childCount(), 0u);
  EXPECT_FALSE(pickUp.tourists[2]);
}

TEST_F(PassengerExchange, AFuelStopFillsTheTankToFull) {
  play(kFuelStop);
  vehicle().setFuelTank(70);
  arriveAt(*legs[0]);
  runFor(1.6);
  EXPECT_TRUE(shown(level().fuelFiller));
  EXPECT_FALSE(shown(gc().openDoorsBtn));
  // Ends 7.1 s after arrival with the tank unchanged. The next 0.6 s bring the change to the
  // following leg, so the stop is over between 7.1 s and 7.7 s.
  runFor(5.5);
  EXPECT_FLOAT_EQ(vehicle().fuelTank(), 70);
  runFor(0.6);
  EXPECT_NEAR(vehicle().fuelTank(), 62, 0.01) << "the next leg's drive has begun";
  EXPECT_FALSE(shown(level().fuelFiller));
  EXPECT_EQ(level().innerLevelIndex, 1);
  EXPECT_FALSE(legs[0]->object().activeSelf());
}

TEST_F(PassengerExchange, ARefreshmentStopCountsDownOnceForTheWholeRun) {
  play(kRefreshments);
  // The first leg boards the passenger the rest needs.
  arriveAt(*legs[0]);
  runFor(1.6);
  gc().OpenDoors();
  ASSERT_TRUE(
      runUntil([&] { return seats().passengersInTheBus == 1 && shown(gc().openDoorsBtn); }, 40));
  gc().OpenDoors();
  runFor(1.05);
  ASSERT_EQ(level().innerLevelIndex, 1);
  arriveAt(*legs[1]);
  runFor(1.6);
  ASSERT_TRUE(shown(gc().refreshmentPopUp));
  auto& drive = *gc().refreshmentDriveBtn;
  // The seconds left are written on the drive button itself, in its first child.
  const auto* countdown = drive.object().child(0).getComponent<engine::Text>();
  const int delay = static_cast<int>(gc().refreshmentdelay);
  EXPECT_FALSE(drive.interactable);
  runFor(1.0);
  EXPECT_EQ(countdown->text, std::to_string(delay - 1));
  // One second has passed already, so this ends one second before the button opens. With a delay
  // of 5 the text reads 4 after 1 s, 1 after 4 s and 0 after 5 s.
  runFor(delay - 2.0);
  EXPECT_EQ(countdown->text, "1");
  EXPECT_FALSE(drive.interactable);
  runFor(1.0);
  EXPECT_EQ(countdown->text, "0");
  EXPECT_TRUE(drive.interactable);
  gc().StartDriveAfterRefreshment();
  EXPECT_FALSE(shown(gc().refreshmentPopUp));
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_EQ(level().innerLevelIndex, 2);

  arriveAt(*legs[2]);
  runFor(1.6);
  // At the second stop the button starts out locked again, but with the count still at 0 it opens
  // within a second instead of after the full delay.
  EXPECT_FALSE(drive.interactable);
  runFor(1.0);
  EXPECT_TRUE(drive.interactable) << "the countdown is not reset";
  EXPECT_EQ(countdown->text, "0");
}

TEST_F(PassengerExchange, AStopServesOneArrivalOnly) {
  play(kBoardThenAlight);
  const engine::Vec3 start = bus->transform().position();
  arriveAt(*legs[0]);
  runFor(1.6);
  // Control and HUD are given back by hand, since the exchange was never finished. A second
  // arrival that counted would take both away again.
  vehicle().setCanControl(true);
  gc().busCanvas->setActive(true);
  bus->transform().setPosition(start);
  // The frames at the old position let the bus leave the stop, so that what follows is a new
  // arrival and not the same one.
  frames(3);
  arriveAt(*legs[0]);
  runFor(1.6);
  EXPECT_TRUE(vehicle().canControl());
  EXPECT_TRUE(shown(gc().busCanvas));
}

TEST_F(PassengerExchange, TheEmptyLastStopFinishesTheLevel) {
  play(kLastStopOnly);
  // Nobody waits and nobody is aboard, so there is no exchange at the doors: the parking filler
  // appears and the level ends by itself.
  arriveAt(*legs[0]);
  runFor(1.6);
  EXPECT_TRUE(shown(gc().parkingFiller));
  EXPECT_EQ(legs[0]->object().child(2).getComponent<engine::Image>()->color,
            (engine::Color{0, 150.0f / 255.0f, 0, 1}));
  // 1.6 s and 2.3 s make 3.9 s without a win; 0.2 s later it is there, so the end comes about four
  // seconds after arrival.
  runFor(2.3);
  EXPECT_FALSE(gc().levelCompleted);
  runFor(0.2);
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_FALSE(shown(gc().parkingFiller));
}

}  // namespace
