#include "engine/anim/AnimationController.h"
#include "game/bus/BusFixture.h"
#include "game/bus/StationController.h"
#include "game/bus/StationDoorHandler.h"

namespace {

class Stations : public bus_test::BusTest {
 protected:
  // The shared pay popup and progress images of the gameplay screen.
  void stationHud(game::GameplayController& g) {
    fillHud(g);
    g.payPopUp = panel("PayPopUp");
    g.payBtn = engine().createObject("Pay", g.payPopUp.get()).addComponent<engine::Button>();
    g.stationWatchVideoBtn =
        engine().createObject("Video", g.payPopUp.get()).addComponent<engine::Button>();
    g.stationcloseBtn =
        engine().createObject("Close", g.payPopUp.get()).addComponent<engine::Button>();
    g.descriptionTxt = label("Description", g.payPopUp.get(), true);
    g.priceTxt = label("Price", g.payPopUp.get(), true);
    g.stationFillerGO = panel("StationFillerHolder");
    g.stationFiller = engine()
                          .createObject("StationFiller", g.stationFillerGO.get())
                          .addComponent<engine::Image>();
    g.washSprite = std::make_shared<engine::Sprite>("Wash");
    g.repairSprite = std::make_shared<engine::Sprite>("Repair");
    g.fuelFiller = engine()
                       .createObject("FuelFiller", &panel("FuelFillerHolder"))
                       .addComponent<engine::Image>();
  }

  void play(int mode, const Configure& configure = {}) {
    choose(mode, 0);
    addLevel(mode, 0, configure);
    build([this](game::GameplayController& g) { stationHud(g); });
    frame();
  }

  // A bay at x = 40 with its marker, particles, worker and sound, and its yard entrance
  // 20 m before it.
  game::StationController& station(game::StationType type, int price, float x = 40) {
    auto& bay = engine().createObject("Bay");
    bay.transform().setPosition({x, 0, 0});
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
    yard.transform().setPosition({x, 0, -40});
    yard.addComponent<engine::BoxCollider>(engine::Vec3{8, 4, 4}).setTrigger(true);
    auto& door = yard.addComponent<game::StationDoorHandler>();
    door.pointIndicator = s.pointIndicator;
    door.cam = panel("StationCamera");
    return s;
  }
  void placeBus(engine::Vec3 at) {
    bus->transform().setPosition(at);
    frames(3);
  }
  void enterBay(float x = 40) { placeBus({x, 0.6f, 0}); }
  engine::Button& payButton() { return *gc().payBtn; }
  bool popupOpen() { return shown(gc().payPopUp); }
};

TEST_F(Stations, APaidWashParksTheBusServesTenSecondsAndGivesTheBusBack) {
  play(1);
  auto& wash = station(game::StationType::wash, 200);
  game::GameConstants::TotalCoins(200);
  frame();
  EXPECT_EQ(gc().washStation.get(), &wash.object());
  EXPECT_EQ(text(gc().priceTxt), "200");
  vehicle().startEngine();
  enterBay();
  EXPECT_TRUE(popupOpen());
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(vehicle().engineRunning());
  EXPECT_FALSE(wash.pointIndicator->activeSelf());
  EXPECT_EQ(text(gc().descriptionTxt), "Wash Bus");
  EXPECT_EQ(gc().priceTxt->color, (engine::Color{1, 1, 1, 1}));
  runFor(2.6);
  EXPECT_NEAR(bus->transform().position().x, 40, 0.05f);
  EXPECT_NEAR(bus->transform().eulerAngles().y, 90, 1);

  ASSERT_TRUE(payButton().click()) << "a balance equal to the price pays";
  EXPECT_EQ(coins(), 0);
  EXPECT_FALSE(popupOpen());
  EXPECT_TRUE(wash.worker->getBool("work"));
  EXPECT_TRUE(wash.particles[0]->getComponent<engine::ParticleEffect>()->emitting());
  EXPECT_TRUE(shown(gc().stationFillerGO));
  EXPECT_EQ(gc().stationFiller->sprite, gc().washSprite);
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
  EXPECT_EQ(payButton().onClick.size(), 0u) << "the popup's buttons are cleared";
  runFor(2.1);
  EXPECT_FALSE(shown(gc().positivePopup));
  EXPECT_TRUE(wash.object().activeSelf()) << "an ordinary level keeps its station";
}

TEST_F(Stations, TooFewCoinsLockThePayButtonAndNameTheService) {
  play(1);
  station(game::StationType::repair, 300);
  game::GameConstants::TotalCoins(299);
  frame();
  enterBay();
  EXPECT_FALSE(payButton().interactable);
  EXPECT_EQ(gc().priceTxt->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(text(gc().descriptionTxt), "Not Enough Coins to Repair Bus");
  EXPECT_TRUE(gc().stationWatchVideoBtn->interactable);
}

TEST_F(Stations, ARepairMakesTheEngineWholeAtOnce) {
  play(1);
  station(game::StationType::repair, 100);
  game::GameConstants::TotalCoins(500);
  frame();
  for (int i = 0; i < 16; ++i)
    busManager->DamageBusEngine();
  ASSERT_TRUE(fire().activeSelf());
  enterBay();
  payButton().click();
  EXPECT_EQ(busManager->engineCurrentHealth, 100);
  EXPECT_FLOAT_EQ(busManager->engineHealthFiller->fillAmount(), 1);
  EXPECT_FALSE(fire().activeSelf());
  EXPECT_EQ(gc().stationFiller->sprite, gc().repairSprite);
  runFor(10.1);
  EXPECT_EQ(text(gc().positivePopupText), "Repair Completed");
}

TEST_F(Stations, RefuellingFillsTheTankInSixSeconds) {
  play(1);
  station(game::StationType::fuelPump, 50);
  game::GameConstants::TotalCoins(500);
  frame();
  vehicle().setFuelTank(3);
  enterBay();
  EXPECT_EQ(text(gc().descriptionTxt), "ReFuel Bus");
  payButton().click();
  EXPECT_EQ(coins(), 450);
  EXPECT_TRUE(gc().fuelFiller->object().parent()->activeSelf());
  runFor(5.9);
  EXPECT_LT(vehicle().fuelTank(), 62);
  runFor(0.2);
  EXPECT_NEAR(vehicle().fuelTank(), 62, 0.01f) << "full, less what the engine burnt since";
  EXPECT_EQ(text(gc().positivePopupText), "Refuel Completed");
  EXPECT_FALSE(gc().fuelFiller->object().parent()->activeSelf());
  EXPECT_TRUE(vehicle().engineRunning());
}

TEST_F(Stations, AClosedBayIsReArmedOnlyThroughTheYard) {
  play(1);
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

  placeBus({40, 0.6f, 30});
  enterBay();
  EXPECT_FALSE(popupOpen()) << "straight back onto the bay does nothing";
  placeBus({40, 0.6f, -40});
  EXPECT_TRUE(wash.pointIndicator->activeSelf());
  EXPECT_TRUE(engine().findAnyByName("StationCamera")->activeSelf());
  placeBus({40, 0.6f, -80});
  EXPECT_FALSE(engine().findAnyByName("StationCamera")->activeSelf());
  enterBay();
  EXPECT_TRUE(popupOpen());
}

TEST_F(Stations, ThePopupShowsTheLastStartedPriceWhileEachStationChargesItsOwn) {
  play(1);
  station(game::StationType::wash, 120, 40);
  station(game::StationType::fuelPump, 70, -40);
  game::GameConstants::TotalCoins(500);
  frame();
  EXPECT_EQ(text(gc().priceTxt), "70");
  enterBay(40);
  payButton().click();
  EXPECT_EQ(coins(), 380);
}

TEST_F(Stations, AWatchedVideoServesWithoutCharge) {
  play(1);
  station(game::StationType::wash, 100);
  game::GameConstants::TotalCoins(500);
  initAds();
  enterBay();
  gc().stationWatchVideoBtn->click();
  runFor(1.2);
  EXPECT_FALSE(popupOpen());
  EXPECT_TRUE(shown(gc().stationFillerGO));
  EXPECT_EQ(coins(), 500);
}

TEST_F(Stations, AFailedVideoLeavesThePopupOpen) {
  network->setBehaviour("rewarded", {.ready = false});
  play(1);
  station(game::StationType::wash, 100);
  initAds();
  enterBay();
  gc().stationWatchVideoBtn->click();
  EXPECT_TRUE(shown(gc().failedRewardedAD));
  EXPECT_TRUE(popupOpen());
  runFor(11);
  EXPECT_FALSE(shown(gc().stationFillerGO)) << "nothing served";
}

struct LevelCase {
  int mode;
  bool advances;
};

class StationLevels : public Stations, public testing::WithParamInterface<LevelCase> {};

TEST_P(StationLevels, AWashLevelMovesOnAndRemovesItsStationButFreeDriveNever) {
  const LevelCase& c = GetParam();
  choose(1, 0);
  addLevel(1, 0, [](game::LevelController& l) {
    l.IsWashLevel = true;
    l.stationInnerLevelIndex = 0;
    l.innerLevel.push_back({"Park the clean bus", nullptr, {}});
  });
  build([this](game::GameplayController& g) { stationHud(g); });
  auto& wash = station(game::StationType::wash, 100);
  auto& route = panel("StationRoute");
  modeObjects[1]->child(0).getComponent<game::LevelController>()->waypoints = route;
  game::GameConstants::TotalCoins(500);
  startLevel();
  gc().OkButtonPressed();
  frames(2);
  ASSERT_EQ(level().innerLevel[0].parking.get(), &wash.object());
  EXPECT_TRUE(route.activeSelf());
  store().setInt(game::GameConstants::currentMode, c.mode);
  enterBay();
  payButton().click();
  runFor(10.1);
  EXPECT_EQ(level().innerLevelIndex, c.advances ? 1 : 0);
  EXPECT_EQ(shown(gc().objective), c.advances);
  EXPECT_EQ(route.activeSelf(), !c.advances);
  runFor(2.1);
  EXPECT_FALSE(wash.object().activeSelf()) << "one service per wash level";
  placeBus({40, 0.6f, -40});
  placeBus({40, 0.6f, -80});
  EXPECT_FALSE(wash.object().activeSelf()) << "leaving the yard does not bring it back";
}

// A service bought while another leg is running moves nothing on.
TEST_F(StationLevels, ADetourDuringAnotherLegDoesNotSkipIt) {
  choose(1, 0);
  addLevel(1, 0, [](game::LevelController& l) {
    l.IsRepairLevel = true;
    l.stationInnerLevelIndex = 1;
    l.innerLevel.push_back({"Pick them up", nullptr, {}});
    l.innerLevel.push_back({"To the garage", nullptr, {}});
  });
  build([this](game::GameplayController& g) { stationHud(g); });
  station(game::StationType::repair, 100);
  game::GameConstants::TotalCoins(500);
  startLevel();
  gc().OkButtonPressed();
  frames(2);
  enterBay();
  payButton().click();
  runFor(10.1);
  EXPECT_EQ(level().innerLevelIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, StationLevels,
                         testing::Values(LevelCase{1, true}, LevelCase{2, false},
                                         LevelCase{5, false}));

}  // namespace
