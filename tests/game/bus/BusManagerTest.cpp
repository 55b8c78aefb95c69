#include "game/level/GameplayScene.h"
#include "game/presentation/CruiseHooks.h"

namespace {

class BusSystems : public level_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    choose(1, 0);
    build();
    frame();
  }
  engine::Button& gasButton() { return *gc().Gas->object().getComponent<engine::Button>(); }
};

TEST_F(BusSystems, CruiseOffAlwaysLeavesEightyAndResetsTheSetSpeed) {
  int raised = 0;
  game::CruiseHooks::oncruise.subscribe([&] { ++raised; });
  busManager->cruiseMaxSpeed = 35;
  busManager->StartCruise();
  EXPECT_TRUE(busManager->onCruise);
  EXPECT_TRUE(busManager->cruiseEngaged());
  EXPECT_FLOAT_EQ(vehicle().maxSpeed(), 35);
  EXPECT_FALSE(gasButton().interactable);
  EXPECT_TRUE(shown(gc().CruiseOn));
  EXPECT_FALSE(shown(gc().CruiseOff));
  busManager->cruiseScreen->setActive(true);
  busManager->CruiseButtonClicked();
  EXPECT_FALSE(busManager->onCruise);
  EXPECT_FLOAT_EQ(vehicle().maxSpeed(), 80);
  EXPECT_TRUE(gasButton().interactable);
  EXPECT_FALSE(shown(gc().CruiseOn));
  EXPECT_TRUE(shown(gc().CruiseOff));
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(busManager->cruiseScreen->activeSelf());
  EXPECT_FLOAT_EQ(busManager->cruiseMaxSpeed, 50);
  EXPECT_EQ(text(busManager->cruiseText), "50");
}

TEST_F(BusSystems, ConfirmingALegSwitchesCruiseOffAndTunesTheLevelsStation) {
  busManager->radioClips = {clip("Rock FM", 100), clip("Jazz 101", 100)};
  busManager->StartCruise();
  game::LevelController* levelController = nullptr;
  // A parking level: its mode object holds one level whose station is 1.
  auto& levelObject = panel("ParkingLevel", modeObjects[1]);
  levelController = &levelObject.addComponent<game::LevelController>();
  levelController->radioStation = 1;
  levelController->innerLevel.push_back({"Park", nullptr, {}});
  runFor(2.1);
  ASSERT_EQ(game::LevelController::instance.get(), levelController);
  gc().OkButtonPressed();
  EXPECT_FALSE(busManager->onCruise);
  EXPECT_EQ(busManager->selectedRadioClip, 1);
  EXPECT_EQ(text(busManager->soundNameText), "Jazz 101");
  EXPECT_EQ(sound->bg->clip(), clip("Jazz 101"));
  EXPECT_FLOAT_EQ(sound->bg->volume(), 0.4f);
}

TEST_F(BusSystems, ASecondBusManagerRemovesItself) {
  auto& other = engine().createObject("SecondBusManager");
  other.addComponent<game::BusManager>();
  frame();
  EXPECT_EQ(game::BusManager::instance.get(), busManager);
  EXPECT_EQ(engine().findAnyByName("SecondBusManager"), nullptr);
  EXPECT_EQ(busManager->engineCurrentHealth, 100);
  EXPECT_FLOAT_EQ(busManager->engineHealthFiller->fillAmount(), 1);
}

}  // namespace
