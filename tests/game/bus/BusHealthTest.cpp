/*
 * Drives the bus's engine health and dashboard controls through BusManager's methods and the
 * scene's buttons, then reads back its fields, texts, panels and the vehicle. Both fixtures extend
 * BusTest.SetUp with play(), so each test begins in a running level. Damage and repair meet in
 * engineCurrentHealth: hits lower it and open the dialogue, and coins or a rewarded video restore
 * it. The belt test lets time pass with runFor, because the button changes back when an animation
 * ends, not at the call.
 */
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/ControlScheme.h"
#include "game/bus/BusFixture.h"
#include "game/state/GameConstants.h"

namespace {

class EngineHealth : public bus_test::BusTest {
 protected:
  void SetUp() override {
    BusTest::SetUp();
    play();
    // The hit counts below are worked out for this full health.
    ASSERT_EQ(fullHealth(), 100);
  }
  // Each hit takes 5 of the 100 points, so the counts in the tests translate directly: 10 hits
  // leave 50, 16 leave 20, 18 leave 10 and 20 leave nothing.
  void damage(int times) {
    for (int i = 0; i < times; ++i)
      busManager->DamageBusEngine();
  }
};

TEST_F(EngineHealth, EachHitTakesFiveAndBelowAQuarterTheDialogueOpensWithTheFire) {
  damage(1);
  EXPECT_EQ(busManager->engineCurrentHealth, 95);
  EXPECT_FLOAT_EQ(busManager->engineHealthFiller->fillAmount(), 0.95f);
  // From 95, fourteen hits take 70 and leave 25. The threshold is strict, so exactly a quarter of
  // 100 must change nothing yet.
  damage(14);  // 30 -> 25: not below a quarter
  EXPECT_EQ(busManager->engineCurrentHealth, 25);
  EXPECT_FALSE(dialogue().activeSelf());
  EXPECT_FALSE(fire().activeSelf());

  // The bus needs some speed before the critical hit; from rest, the check for zero speed below
  // would prove nothing.
  vehicle().object().getComponent<engine::RigidBody>()->setLinearVelocity({0, 0, 8});
  damage(1);
  EXPECT_TRUE(dialogue().activeSelf());
  EXPECT_EQ(text(busManager->lowHealthText), "Critical Engine State, Repair Engine.");
  EXPECT_EQ(text(busManager->repairCoinTxt), std::to_string(busManager->repairCoinAmount));
  EXPECT_TRUE(fire().activeSelf());
  EXPECT_FLOAT_EQ(vehicle().speed(), 0) << "the bus is stopped";

  // Hidden by hand rather than through the manager, at health 20. The next hit, to 15, then shows
  // that the dialogue depends on the current health and not on the moment the threshold is
  // crossed.
  dialogue().setActive(false);
  damage(1);
  EXPECT_TRUE(dialogue().activeSelf()) << "every hit while critical opens it again";

  damage(2);  // 10 -> 5
  damage(1);  // 5 -> 0
  EXPECT_EQ(text(busManager->lowHealthText),
            "Critical Engine State, Repair Engine. You will Lose if Engine is Not Repaired.");
  EXPECT_TRUE(fire().activeSelf());
  EXPECT_FLOAT_EQ(busManager->engineHealthFiller->fillAmount(), 0);
}

TEST_F(EngineHealth, TheRepairButtonOpensTheDialogueOnlyBelowHalf) {
  // Cruise and engine are both on beforehand so that they reveal the outcome: a refused request
  // leaves them running, an accepted one switches both off.
  busManager->StartCruise();
  vehicle().startEngine();
  damage(10);  // exactly half
  busManager->OpenRepairEngineDialogue();
  EXPECT_FALSE(dialogue().activeSelf());
  EXPECT_TRUE(vehicle().engineRunning());
  EXPECT_TRUE(busManager->onCruise);

  // Health goes from 50 to 45, the first value under half.
  damage(1);
  busManager->OpenRepairEngineDialogue();
  EXPECT_TRUE(dialogue().activeSelf());
  EXPECT_FALSE(vehicle().engineRunning());
  EXPECT_FALSE(busManager->onCruise);
}

TEST_F(EngineHealth, ARepairIsPaidOnlyWithMoreCoinsThanItsPrice) {
  // Sixteen hits leave 20, under the quarter, so the last hits have already opened the dialogue
  // and the test need not open it.
  damage(16);
  ASSERT_TRUE(dialogue().activeSelf());
  const int price = busManager->repairCoinAmount;
  // The balance must exceed the price. With exactly the price nothing is paid and the dialogue
  // stays; with one coin more, one coin is left. A station's pay button differs: it accepts an
  // equal balance.
  game::GameConstants::TotalCoins(price);
  busManager->PayRepair();
  EXPECT_EQ(coins(), price);
  EXPECT_EQ(busManager->engineCurrentHealth, 20);
  EXPECT_TRUE(dialogue().activeSelf());

  game::GameConstants::TotalCoins(price + 1);
  // Hidden on purpose, so that seeing it afterwards proves the repair brought it back.
  gc().busCanvas->setActive(false);
  busManager->PayRepair();
  EXPECT_EQ(coins(), 1);
  EXPECT_EQ(busManager->engineCurrentHealth, fullHealth());
  EXPECT_FLOAT_EQ(busManager->engineHealthFiller->fillAmount(), 1);
  EXPECT_FALSE(dialogue().activeSelf());
  EXPECT_FALSE(fire().activeSelf());
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_TRUE(vehicle().engineRunning());
}

TEST_F(EngineHealth, ClosingTheDialogueUnrepairedFailsOnlyADestroyedEngine) {
  // At health 10 closing the dialogue just restarts the engine. Two more hits reach 0, and the
  // same call then fails the level.
  damage(18);
  busManager->CloseRepairEnginePanel();
  EXPECT_FALSE(dialogue().activeSelf());
  EXPECT_TRUE(vehicle().engineRunning());
  EXPECT_FALSE(gc().levelCompleted);

  damage(2);
  busManager->CloseRepairEnginePanel();
  // This flag is set on a failure too, so it means that the level is over, not that it was won.
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_EQ(text(gc().failTxt), "Bus Engine got Destroyed");
  EXPECT_TRUE(shown(gc().fail));
}

TEST_F(EngineHealth, AWatchedVideoRepairs) {
  initAds();
  damage(16);
  busManager->RewardedVideoRepairEngine();
  EXPECT_EQ(busManager->engineCurrentHealth, 20) << "not before the video is over";
  runFor(1.2);
  EXPECT_EQ(busManager->engineCurrentHealth, fullHealth());
  EXPECT_FALSE(dialogue().activeSelf());
}

TEST_F(EngineHealth, AVideoThatCannotShowSaysSoAndRepairsNothing) {
  network->setBehaviour("rewarded", {.ready = false});
  initAds();
  damage(16);
  // No time is run after this call: the notice has to appear at once, with the dialogue still open
  // so that the player can choose another way.
  busManager->RewardedVideoRepairEngine();
  EXPECT_TRUE(shown(gc().failedRewardedAD));
  EXPECT_TRUE(dialogue().activeSelf());
  EXPECT_EQ(busManager->engineCurrentHealth, 20);
}

class BusButtons : public bus_test::BusTest {
 protected:
  void SetUp() override {
    BusTest::SetUp();
    play();
  }
};

TEST_F(BusButtons, TheCruiseSetSpeedMovesInFivesBetweenFiveAndEighty) {
  // Seven steps of five add 35, so any start from 45 to 80 ends held at the upper bound.
  for (int i = 0; i < 7; ++i)
    busManager->IncreaseSpeed();
  EXPECT_FLOAT_EQ(busManager->cruiseMaxSpeed, 80);
  EXPECT_EQ(text(busManager->cruiseText), "80");
  EXPECT_FLOAT_EQ(vehicle().maxSpeed(), 80);
  // Fifteen steps lead from 80 down to 5; the sixteenth must be held there.
  for (int i = 0; i < 16; ++i)
    busManager->DecreaseSpeed();
  EXPECT_FLOAT_EQ(busManager->cruiseMaxSpeed, 5);
  EXPECT_EQ(text(busManager->cruiseText), "5");
  EXPECT_FLOAT_EQ(vehicle().maxSpeed(), 5) << "applied even with cruise off";
  busManager->IncreaseSpeed();
  EXPECT_FLOAT_EQ(vehicle().maxSpeed(), 10);

  // Cruise starts with a set speed of 10. Switching it off sends the two values apart: the set
  // speed returns to 50 while the vehicle's own limit goes to 80.
  busManager->StartCruise();
  busManager->CruiseButtonClicked();
  EXPECT_FLOAT_EQ(busManager->cruiseMaxSpeed, 50);
  EXPECT_FLOAT_EQ(vehicle().maxSpeed(), 80);
}

TEST_F(BusButtons, TheBeltButtonIsLockedWhileTheBeltMoves) {
  // The pulse fades the button in and out: its tint is red whatever the alpha.
  const engine::Color unfastened = beltButton().object().getComponent<engine::Image>()->color;
  EXPECT_EQ((engine::Color{unfastened.r, unfastened.g, unfastened.b, 1}),
            (engine::Color{1, 0, 0, 1}))
      << "red and pulsing while unfastened";
  EXPECT_GT(engine().service<engine::Tweens>().countFor(&beltButton().transform()), 0u);

  // The sound is compared with a count taken beforehand, so anything heard earlier does not
  // matter.
  const int buckles = timesHeard(busManager->seatBeltSound);
  busManager->SeatBeltToggle();
  EXPECT_TRUE(busManager->isSeatBeltOn);
  EXPECT_TRUE(busManager->seatBelt->activeSelf());
  EXPECT_EQ(timesHeard(busManager->seatBeltSound), buckles + 1);
  // The two waits bracket the end of the animation: still locked at 1.4 s, unlocked by 1.6 s. The
  // belt's state itself has changed at the call already.
  runFor(1.4);
  EXPECT_FALSE(beltButton().click()) << "locked during the animation";
  runFor(0.2);
  EXPECT_TRUE(beltButton().interactable);
  EXPECT_FALSE(busManager->seatBelt->activeSelf());
  EXPECT_FLOAT_EQ(beltHalf(0).anchoredPosition.x, 150);
  EXPECT_FLOAT_EQ(beltHalf(1).anchoredPosition.x, -150);
  const engine::Color green = beltButton().object().getComponent<engine::Image>()->color;
  EXPECT_EQ(green.g, 1);
  EXPECT_EQ(green.r, 0);
  // The pulse may finish later than the belt, so alpha and scale are checked once they have had
  // time to settle at 1.
  runFor(2.1);
  EXPECT_FLOAT_EQ(beltButton().object().getComponent<engine::Image>()->alpha(), 1);
  EXPECT_FLOAT_EQ(beltButton().transform().localScale().x, 1) << "the pulse is over";

  int toggles = 0;
  beltButton().onClick.subscribe([&] { ++toggles; });  // the scene binds the toggle itself
  EXPECT_TRUE(beltButton().click());
  // The click before it has locked the button again, so this one is refused and must not reach the
  // subscribers, which is why the count stays at 1.
  EXPECT_FALSE(beltButton().click());
  EXPECT_EQ(toggles, 1);
  EXPECT_FALSE(busManager->isSeatBeltOn);
  runFor(1.6);
  EXPECT_FLOAT_EQ(beltHalf(0).anchoredPosition.x, 250);
  EXPECT_FLOAT_EQ(beltHalf(1).anchoredPosition.x, -250);
  EXPECT_EQ(beltButton().object().getComponent<engine::Image>()->color.r, 1) << "red again";
}

TEST_F(BusButtons, TheRadioWrapsAroundBothWays) {
  const auto& stations = busManager->radioClips;
  // With a single station the last index would be 0, wrapping could not be told from standing
  // still, and stations[1] below would be out of range.
  ASSERT_GE(stations.size(), 2u);
  const int last = static_cast<int>(stations.size()) - 1;
  busManager->SelectStation(0);
  // False steps back and true steps forward: 0 goes to the last index, the last goes to 0, then 0
  // goes to 1.
  busManager->ChangeRadioSound(false);
  EXPECT_EQ(busManager->selectedRadioClip, last);
  EXPECT_EQ(text(busManager->soundNameText), stations.back()->name());
  EXPECT_EQ(sound->bg->clip(), stations.back());
  busManager->ChangeRadioSound(true);
  EXPECT_EQ(busManager->selectedRadioClip, 0);
  busManager->ChangeRadioSound(true);
  EXPECT_EQ(text(busManager->soundNameText), stations[1]->name());
}

TEST_F(BusButtons, TheHornIsTheStoredChoiceOfTheCurrentBus) {
  ASSERT_GE(sound->horn.size(), 2u);
  store().setInt("Current_Bus", 3);
  // The key begins with the number of the current bus, here 3, and its value is an index into the
  // horn list. Horn 0 must stay silent, which rules out a fixed default.
  store().setInt("3BusHornSelected", 1);
  const int before = timesHeard(sound->horn[1]);
  busManager->Horn();
  EXPECT_EQ(timesHeard(sound->horn[1]), before + 1);
  EXPECT_EQ(timesHeard(sound->horn[0]), 0);
}

TEST_F(BusButtons, TheControlToggleShowsOneFaceAndPicksTheScheme) {
  ASSERT_TRUE(busManager->changeControlsButton);
  engine::SceneObject& toggle = *busManager->changeControlsButton;
  ASSERT_EQ(toggle.childCount(), 2u);
  engine::SceneObject& buttonsFace = toggle.child(0);
  engine::SceneObject& wheelFace = toggle.child(1);
  // The argument and the child index run crosswise: 0 picks the steering wheel and shows child 1,
  // while 1 picks the touch buttons and shows child 0.
  busManager->ChangeControls(0);
  EXPECT_EQ(engine::controlScheme(), engine::ControlScheme::SteeringWheel);
  EXPECT_FALSE(buttonsFace.activeSelf());
  EXPECT_TRUE(wheelFace.activeSelf());
  busManager->ChangeControls(1);
  EXPECT_EQ(engine::controlScheme(), engine::ControlScheme::TouchButtons);
  EXPECT_TRUE(buttonsFace.activeSelf());
  EXPECT_FALSE(wheelFace.activeSelf());
}

}  // namespace
