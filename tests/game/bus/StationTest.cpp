/*
 * Follows a station visit from the bay's trigger to the finished service: entering opens the
 * shared pay popup and parks the bus, coins or a watched video start the service, and its end
 * gives the bus back. Stations builds bays and yards in the arena after play(); StationLevels
 * replaces the level content to see how a service moves a level on. Where a price or registration
 * is read, a frame must run between making the station and using it. The bus's position drives
 * everything else, through enterBay and placeBus.
 */
#include <stdexcept>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/bus/BusFixture.h"
#include "game/bus/StationController.h"
#include "game/bus/StationDoorHandler.h"

namespace {

// Stations of the test's own in the parking arena, where content has none; the pay popup and
// progress images are the shipped scene's.
class Stations : public bus_test::BusTest {
 protected:
  // A bay `x` metres across the arena's middle with its marker, particles, worker and sound,
  // and its yard entrance 30 m behind it.
  game::StationController& station(game::StationType type, int price, float x = 40) {
    auto& bay = engine().createObject("Bay");
    bay.transform().setPosition(arena + engine::Vec3{x, 0, 0});
    // Turned by 90 degrees so that parking has a heading to reach, which the wash test reads back
    // from the bus.
    bay.transform().setEulerAngles({0, 90, 0});
    bay.addComponent<engine::BoxCollider>(engine::Vec3{6, 4, 6}).setTrigger(true);
    bay.addComponent<engine::AudioSource>().setClip(clip("station", 30));
    auto& s = bay.addComponent<game::StationController>();
    s.stationType = type;
    s.price = price;
    s.pointIndicator = engine().createObject("Marker", &bay);
    auto& sparks = engine().createObject("Sparks", &bay);
    sparks.addComponent<engine::ParticleEffect>().loop = true;
    s.particles = {sparks};
    s.worker = engine().createObject("Worker", &bay).addComponent<engine::AnimationController>();
    auto& yard = engine().createObject("Yard");
    yard.transform().setPosition(arena + engine::Vec3{x, 0, kYardZ});
    yard.addComponent<engine::BoxCollider>(engine::Vec3{8, 4, 4}).setTrigger(true);
    auto& door = yard.addComponent<game::StationDoorHandler>();
    // The yard's handler shares the station's marker: entering the bay hides it, and driving
    // through the yard shows it again.
    door.pointIndicator = s.pointIndicator;
    door.cam = panel("StationCamera");
    return s;
  }
  void enterBay(float x = 40) { placeBus(arena + engine::Vec3{x, 0, 0}); }
  engine::Button& payButton() { return *gc().payBtn; }
  bool popupOpen() { return shown(gc().payPopUp); }

  static constexpr float kYardZ = -30;
};

TEST_F(Stations, APaidWashParksTheBusServesTenSecondsAndGivesTheBusBack) {
  play();
  auto& wash = station(game::StationType::wash, 200);
  game::GameConstants::TotalCoins(200);
  // The station starts during this frame, and that is when it registers itself with the game
  // controller and writes its price into the popup.
  frame();
  EXPECT_EQ(gc().washStation.get(), &wash.object());
  EXPECT_EQ(text(gc().priceTxt), "200");
  // Started first, so that finding it stopped after entering the bay means something.
  vehicle().startEngine();
  enterBay();
  EXPECT_TRUE(popupOpen());
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(vehicle().engineRunning());
  EXPECT_FALSE(wash.pointIndicator->activeSelf());
  EXPECT_EQ(text(gc().descriptionTxt), "Wash Bus");
  EXPECT_EQ(gc().priceTxt->color, (engine::Color{1, 1, 1, 1}));
  // The bus is not set in the bay at once but moved there; after 2.6 s it must stand at the centre
  // with the bay's heading.
  runFor(2.6);
  EXPECT_NEAR(bus->transform().position().x, wash.transform().position().x, 0.05f);
  EXPECT_NEAR(bus->transform().eulerAngles().y, 90, 1);

  ASSERT_TRUE(payButton().click()) << "a balance equal to the price pays";
  EXPECT_EQ(coins(), 0);
  EXPECT_FALSE(popupOpen());
  EXPECT_TRUE(wash.worker->getBool("work"));
  EXPECT_TRUE(wash.particles[0]->getComponent<engine::ParticleEffect>()->emitting());
  EXPECT_TRUE(shown(gc().stationFillerGO));
  EXPECT_EQ(gc().stationFiller->sprite, gc().washSprite);
  // Half of the ten seconds gives a filler of about 0.5. The next wait goes just past the end,
  // 10.1 s in total.
  runFor(5);
  EXPECT_NEAR(gc().stationFiller->fillAmount(), 0.5f, 0.05f);
  runFor(5.1);
  EXPECT_EQ(text(gc().positivePopupText), "Wash Completed");
  EXPECT_TRUE(shown(gc().positivePopup));
  EXPECT_FALSE(wash.worker->getBool("work"));
  EXPECT_FALSE(shown(gc().stationFillerGO));
  EXPECT_FALSE(wash.particles[0]->getComponent<engine::ParticleEffect>()->emitting());
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_TRUE(vehicle().engineRunning());
  // The popup is shared by the stations. A handler left behind would run again at the next
  // station's click and charge for this one too.
  EXPECT_EQ(payButton().onClick.size(), 0u) << "the popup's buttons are cleared";
  runFor(2.1);
  EXPECT_FALSE(shown(gc().positivePopup));
  EXPECT_TRUE(wash.object().activeSelf()) << "an ordinary level keeps its station";
}

TEST_F(Stations, TooFewCoinsLockThePayButtonAndNameTheService) {
  play();
  station(game::StationType::repair, 300);
  // One coin short of the price, the nearest refusal; the video button must stay usable as the
  // other way to be served.
  game::GameConstants::TotalCoins(299);
  frame();
  enterBay();
  EXPECT_FALSE(payButton().interactable);
  EXPECT_EQ(gc().priceTxt->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(text(gc().descriptionTxt), "Not Enough Coins to Repair Bus");
  EXPECT_TRUE(gc().stationWatchVideoBtn->interactable);
}

TEST_F(Stations, ARepairMakesTheEngineWholeAtOnce) {
  play();
  station(game::StationType::repair, 100);
  game::GameConstants::TotalCoins(500);
  frame();
  // Sixteen hits of 5 leave 20 of 100, low enough for the fire to be burning before the repair.
  for (int i = 0; i < 16; ++i)
    busManager->DamageBusEngine();
  ASSERT_TRUE(fire().activeSelf());
  enterBay();
  payButton().click();
  // Read straight after the click with no time run: the health is restored when the service
  // begins, while the filler still takes its ten seconds.
  EXPECT_EQ(busManager->engineCurrentHealth, 100);
  EXPECT_FLOAT_EQ(busManager->engineHealthFiller->fillAmount(), 1);
  EXPECT_FALSE(fire().activeSelf());
  EXPECT_EQ(gc().stationFiller->sprite, gc().repairSprite);
  runFor(10.1);
  EXPECT_EQ(text(gc().positivePopupText), "Repair Completed");
}

TEST_F(Stations, RefuellingFillsTheTankInSixSeconds) {
  play();
  station(game::StationType::fuelPump, 50);
  game::GameConstants::TotalCoins(500);
  frame();
  vehicle().setFuelTank(3);
  enterBay();
  EXPECT_EQ(text(gc().descriptionTxt), "ReFuel Bus");
  payButton().click();
  EXPECT_EQ(coins(), 450);
  EXPECT_TRUE(gc().fuelFiller->object().parent()->activeSelf());
  // The waits enclose the six seconds: not yet full at 5.9 s, full at 6.1 s. Refuelling thus has
  // its own duration, shorter than the ten seconds of a wash or repair.
  runFor(5.9);
  EXPECT_LT(vehicle().fuelTank(), vehicle().settings().fuelCapacity);
  runFor(0.2);
  EXPECT_NEAR(vehicle().fuelTank(), vehicle().settings().fuelCapacity, 0.01f)
      << "full, less what the engine burnt since";
  EXPECT_EQ(text(gc().positivePopupText), "Refuel Completed");
  EXPECT_FALSE(gc().fuelFiller->object().parent()->activeSelf());
  EXPECT_TRUE(vehicle().engineRunning());
}

TEST_F(Stations, AClosedBayIsReArmedOnlyThroughTheYard) {
  play();
  auto& wash = station(game::StationType::wash, 100);
  game::GameConstants::TotalCoins(500);
  frame();
  enterBay();
  ASSERT_TRUE(popupOpen());
  runFor(2.6);  // parked
  gc().stationcloseBtn->click();
  EXPECT_FALSE(popupOpen());
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_TRUE(vehicle().engineRunning());
  EXPECT_EQ(coins(), 500);

  // The bus leaves on the side away from the yard, so it comes back without having passed the
  // yard's trigger and the bay stays disarmed.
  placeBus(arena + engine::Vec3{40, 0, 30});
  enterBay();
  EXPECT_FALSE(popupOpen()) << "straight back onto the bay does nothing";
  placeBus(arena + engine::Vec3{40, 0, kYardZ});
  EXPECT_TRUE(wash.pointIndicator->activeSelf());
  EXPECT_TRUE(engine().findAnyByName("StationCamera")->activeSelf());
  // 20 m beyond the yard is outside its 4 m deep trigger, and leaving it switches the camera off.
  // The bay stays armed, as the next entry shows.
  placeBus(arena + engine::Vec3{40, 0, kYardZ - 20});
  EXPECT_FALSE(engine().findAnyByName("StationCamera")->activeSelf());
  enterBay();
  EXPECT_TRUE(popupOpen());
}

TEST_F(Stations, ThePopupShowsTheLastStartedPriceWhileEachStationChargesItsOwn) {
  play();
  station(game::StationType::wash, 120, 40);
  // Both stations write to the same price text when they start, and this one, made second,
  // overwrites 120 with 70. The first bay still takes its own 120, so 500 becomes 380.
  station(game::StationType::fuelPump, 70, -40);
  game::GameConstants::TotalCoins(500);
  frame();
  EXPECT_EQ(text(gc().priceTxt), "70");
  enterBay(40);
  payButton().click();
  EXPECT_EQ(coins(), 380);
}

TEST_F(Stations, AWatchedVideoServesWithoutCharge) {
  play();
  station(game::StationType::wash, 100);
  game::GameConstants::TotalCoins(500);
  initAds();
  enterBay();
  gc().stationWatchVideoBtn->click();
  // Long enough for the video to end; its reward starts the same service as paying does, but the
  // balance is left alone.
  runFor(1.2);
  EXPECT_FALSE(popupOpen());
  EXPECT_TRUE(shown(gc().stationFillerGO));
  EXPECT_EQ(coins(), 500);
}

TEST_F(Stations, AFailedVideoLeavesThePopupOpen) {
  network->setBehaviour("rewarded", {.ready = false});
  play();
  station(game::StationType::wash, 100);
  initAds();
  enterBay();
  gc().stationWatchVideoBtn->click();
  EXPECT_TRUE(shown(gc().failedRewardedAD));
  EXPECT_TRUE(popupOpen());
  runFor(11);
  EXPECT_FALSE(shown(gc().stationFillerGO)) << "nothing served";
}

// The game mode stored while the wash runs, and whether finishing the wash should then move the
// level to its next leg.
struct LevelCase {
  int mode;
  bool advances;
};

// A passenger-transport levels file whose levels open with a wash on the wash station of the
// environment and then end at a stop.
class StationLevels : public Stations, public testing::WithParamInterface<LevelCase> {
 protected:
  // The first leg names no stop, so the wash is what can complete it, and stationLeg 0 ties the
  // station to that leg. The second leg gives the level somewhere to go on to.
  const game::GameContent& content() override {
    return gameplay_test::contentWith("passenger_transport.json",
                                      gameplay_test::levelsFile(0, "Hillway_Day", 20, R"({
      "spawn": "Spawn_E_B", "cashEarned": 500, "timeLimit": false, "totalTime": 0,
      "lowFuel": false, "fuel": 0,
      "weather": {"kind": "none", "alwaysOn": false, "delay": 40, "stay": 70},
      "prisoners": false, "kids": false, "brakesFail": false, "speedLimit": false,
      "trafficLights": false, "radioStation": 0, "wash": true, "stationLeg": 0,
      "legs": [
        {"objective": "Have the bus washed", "isStart": false, "isEnd": false, "isFuel": false,
         "isRefreshment": false, "isParking": false, "passengers": 0},
        {"objective": "Park the clean bus", "stop": "Stop_A_J", "isStart": false, "isEnd": true,
         "isFuel": false, "isRefreshment": false, "isParking": false, "passengers": 0}]})"));
  }
};

// The yard of a station built from content: the Bay's sibling.
engine::SceneObject& yardOf(const engine::SceneObject& bay) {
  // The yard is found among the children of the bay's parent, so the bay must have one. A missing
  // yard throws, because a reference cannot stand for "none".
  engine::SceneObject* root = bay.parent();
  for (size_t i = 0; i < root->childCount(); ++i)
    if (root->child(i).name() == "Yard") return root->child(i);
  throw std::out_of_range("no yard beside " + bay.name());
}

TEST_P(StationLevels, AWashLevelMovesOnAndRemovesItsStationButFreeDriveNever) {
  const LevelCase& c = GetParam();
  play(0, 0);
  ASSERT_TRUE(gc().washStation);
  engine::SceneObject& wash = *gc().washStation;
  const engine::Vec3 away = bus->transform().position();
  ASSERT_EQ(level().innerLevel[0].parking.get(), &wash);
  ASSERT_TRUE(level().waypoints);
  engine::SceneObject& route = *level().waypoints;
  EXPECT_TRUE(route.activeSelf());
  game::GameConstants::TotalCoins(500);
  // The level has been built as mode 0 already; changing just the stored mode lets one level serve
  // every case and shows that the mode is read when the service ends.
  store().setInt(game::GameConstants::currentMode, c.mode);
  placeBus(wash.transform().position());
  payButton().click();
  runFor(10.1);
  EXPECT_EQ(level().innerLevelIndex, c.advances ? 1 : 0);
  EXPECT_EQ(shown(gc().objective), c.advances);
  EXPECT_EQ(route.activeSelf(), !c.advances);
  // Lets the completion popup run out. The station is then switched off in all the cases, whether
  // or not the level moved on.
  runFor(2.1);
  EXPECT_FALSE(wash.activeSelf()) << "one service per wash level";
  // The yard is the bay's sibling, so it still works when the bay is off. Elsewhere passing it
  // arms a bay again; here the used station has to stay gone.
  placeBus(yardOf(wash).transform().position());
  placeBus(away);
  EXPECT_FALSE(wash.activeSelf()) << "leaving the yard does not bring it back";
}

INSTANTIATE_TEST_SUITE_P(Modes, StationLevels,
                         testing::Values(LevelCase{1, true}, LevelCase{2, false},
                                         LevelCase{5, false}));

// A service bought while another leg is running moves nothing on: passenger transport's level
// 11 leads its second leg to the repair station.
TEST_F(Stations, ADetourDuringAnotherLegDoesNotSkipIt) {
  play(0, 10);
  ASSERT_TRUE(level().IsRepairLevel);
  // The repair belongs to leg 1 while the level is still on leg 0. The service is sold as usual,
  // but the index has to stay at 0, or the running leg would be lost.
  ASSERT_EQ(level().stationInnerLevelIndex, 1);
  ASSERT_TRUE(gc().repairStation);
  game::GameConstants::TotalCoins(500);
  placeBus(gc().repairStation->transform().position());
  ASSERT_TRUE(popupOpen());
  payButton().click();
  runFor(10.1);
  EXPECT_EQ(level().innerLevelIndex, 0);
}

}  // namespace
