/*
 * Checks BusManager inside levels built from content: cruise switched on and off, the radio tuned
 * when a leg is confirmed, and the rule that one manager exists. The fixture's play stores the
 * mode and level before building, since the build depends on that choice, and then runs one frame.
 */
#include "game/presentation/CruiseHooks.h"
#include "support/ShippedGameplay.h"

namespace {

class BusSystems : public gameplay_test::GameplayTest {
 protected:
  void play(int mode, int level) {
    choose(mode, level);
    build();
    frame();
  }
  engine::Button& gasButton() { return *gc().Gas->object().getComponent<engine::Button>(); }
};

TEST_F(BusSystems, CruiseOffAlwaysLeavesEightyAndResetsTheSetSpeed) {
  play(1, 0);
  int raised = 0;
  game::CruiseHooks::oncruise.subscribe([&] { ++raised; });
  // 35 differs from both values that follow cruise, so each can be told apart: the limit is 35
  // while cruise is on and 80 after it, and the set speed goes back to 50.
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
  // Checked after both switching on and switching off, so a whole pass raises the event once.
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(busManager->cruiseScreen->activeSelf());
  EXPECT_FLOAT_EQ(busManager->cruiseMaxSpeed, 50);
  EXPECT_EQ(text(busManager->cruiseText), "50");
}

TEST_F(BusSystems, ConfirmingALegSwitchesCruiseOffAndTunesTheLevelsStation) {
  // The second passenger level plays station 1.
  play(0, 1);
  ASSERT_EQ(content().modes[0].levels[1].radioStation, 1);
  const std::string station = content().audio.radio.at(1);
  busManager->StartCruise();
  runFor(2.1);
  ASSERT_EQ(&game::LevelController::instance->object(), &modeObjects[0]->child(1));
  gc().OkButtonPressed();
  EXPECT_FALSE(busManager->onCruise);
  EXPECT_EQ(busManager->selectedRadioClip, 1);
  EXPECT_EQ(text(busManager->soundNameText), station);
  EXPECT_EQ(sound->bg->clip(), clip(station));
  EXPECT_FLOAT_EQ(sound->bg->volume(), 0.4f);
}

TEST_F(BusSystems, ASecondBusManagerRemovesItself) {
  play(1, 0);
  auto& other = engine().createObject("SecondBusManager");
  other.addComponent<game::BusManager>();
  frame();
  EXPECT_EQ(game::BusManager::instance.get(), busManager);
  // Looked up by name because the object is gone after the frame, so the reference to it must no
  // longer be used. The first manager keeps its health and filler.
  EXPECT_EQ(engine().findAnyByName("SecondBusManager"), nullptr);
  EXPECT_EQ(busManager->engineCurrentHealth, content().gameplay.engineMaxHealth);
  EXPECT_FLOAT_EQ(busManager->engineHealthFiller->fillAmount(), 1);
}

}  // namespace
