/*
 * Plays the gameplay scene through its three ways of charging or rewarding the driver: tolls,
 * fines and license renewal. Fines starts a level and remembers where the bus stood; tests then
 * add a booth and teleport the bus in and out of it. The outcome is read from the panels, the
 * stored coins, and whether the bus is kinematic with its engine off. TollTexts reuses that setup
 * once per level number, while LicenseFlow replaces it with real scene loads, because a renewal
 * crosses from one mode to another and back.
 */
#include <set>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "game/level/ServicedGameplay.h"
#include "game/level/TriggerHandler.h"

namespace {

// The shipped gameplay scene with a toll booth of the test's own ahead of the bus: a trigger
// with entering, leaving and barrier clips.
class Fines : public gameplay_test::ServicedGameplay {
 protected:
  // The positions are read only once the level runs and two frames have passed, so booth(),
  // intoBooth() and awayFromBooth() need a play() before them. The booth goes 12 units ahead along
  // the bus's own heading, which leaves the start point outside its trigger volume.
  void play(int mode, int levelIndex) {
    choose(mode, levelIndex);
    build();
    startLevel();
    gc().OkButtonPressed();
    frames(2);
    start = bus->transform().position();
    boothAt = start + bus->transform().forward() * 12.0f;
  }
  game::TriggerHandler& booth() {
    auto& o = engine().createObject("Booth");
    o.transform().setPosition(boothAt);
    o.transform().setRotation(bus->transform().rotation());
    o.addComponent<engine::BoxCollider>(engine::Vec3{6, 4, 4}).setTrigger(true);
    auto& clips = o.addComponent<engine::Animation>();
    clips.addClip("Barrier", 1);
    clips.addClip("In", 1);
    clips.addClip("Out", 1);
    auto& t = o.addComponent<game::TriggerHandler>();
    t.payToll = true;
    t.playAnimation = true;
    t.str1 = "In";
    t.str2 = "Out";
    return t;
  }
  // Teleports the bus, then runs three frames so that the trigger can notice it entering or
  // leaving before a test looks at the result.
  void placeBus(engine::Vec3 at) {
    bus->transform().setPosition(at);
    frames(3);
  }
  void intoBooth() { placeBus(boothAt + engine::Vec3{0, 0.6f, 0}); }
  void awayFromBooth() { placeBus(start); }
  engine::RigidBody& body() { return *bus->getComponent<engine::RigidBody>(); }
  // The bus held still, as a panel that stops it leaves it.
  void setKinematicBus() {
    body().setKinematic(true);
    vehicle().killEngine();
  }

  engine::Vec3 start{};
  engine::Vec3 boothAt{};
};

TEST_F(Fines, ABoothStopsTheBusOnceAndAsksForATollInTensFromHundredToHundredNinety) {
  play(0, 0);
  auto& t = booth();
  game::GameConstants::TotalCoins(150);
  vehicle().startEngine();
  intoBooth();
  EXPECT_TRUE(log().contains("Player In"));
  EXPECT_EQ(t.object().getComponent<engine::Animation>()->currentClip(), "In");
  EXPECT_TRUE(shown(gc().Toll));
  EXPECT_EQ(gc().checkpost.get(), &t.object());
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(vehicle().engineRunning());
  EXPECT_TRUE(body().isKinematic());
  EXPECT_EQ(text(gc().tollHeaderText), "Parking");
  EXPECT_EQ(text(gc().tollText), "Pay Parking Fee!");
  EXPECT_EQ(gc().tollAmount, t.randomTollAmount);
  EXPECT_EQ(text(gc().tollAmountText), std::to_string(gc().tollAmount));
  EXPECT_EQ(text(gc().tollCurrentCoins), "Coins: 150");
  // The fee is random, so the expected state follows it: with 150 coins, fees from 100 to 150 can
  // be paid and 160 to 190 cannot.
  EXPECT_EQ(gc().PayTollBtn->interactable, 150 >= gc().tollAmount);

  // Settles the toll directly, without an advertisement or coins, so a panel found open after the
  // second entry could only be a new charge.
  gc().VideoWatchedToll();
  awayFromBooth();
  EXPECT_TRUE(log().contains("Player Out"));
  EXPECT_EQ(t.object().getComponent<engine::Animation>()->currentClip(), "Out");
  intoBooth();
  EXPECT_FALSE(shown(gc().Toll)) << "a booth charges once a level run";
  EXPECT_EQ(t.object().getComponent<engine::Animation>()->currentClip(), "In");

  std::set<int> fees;
  // Clearing once re-arms the booth, and calling triggerEnter() directly avoids moving the bus
  // each time. If the ten fees are equally likely, 300 draws miss a given one with a chance of
  // about 0.9^300, or 2e-14. Comparing whole sets also catches a fee outside the list.
  for (int i = 0; i < 300; ++i) {
    t.once = false;
    t.triggerEnter(*bus);
    fees.insert(gc().tollAmount);
  }
  EXPECT_EQ(fees, (std::set<int>{100, 110, 120, 130, 140, 150, 160, 170, 180, 190}));
}

// A null header or line means that the booth must leave that text as the scene laid it out.
struct TollWords {
  int level;
  const char* header;
  const char* line;
};

class TollTexts : public Fines, public testing::WithParamInterface<TollWords> {};

TEST_P(TollTexts, FollowTheLevel) {
  const TollWords& w = GetParam();
  play(1, 0);
  const std::string laidOutHeader = text(gc().tollHeaderText);
  const std::string laidOutLine = text(gc().tollText);
  auto& t = booth();
  // Set after level 0 has started, so the booth sees the wanted number without that level having
  // to be played. The laid-out texts are read before this, while no toll has changed them.
  gc().currentLevel = w.level;
  t.triggerEnter(*bus);
  EXPECT_EQ(text(gc().tollHeaderText), w.header ? w.header : laidOutHeader);
  EXPECT_EQ(text(gc().tollText), w.line ? w.line : laidOutLine);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TollTexts,
    testing::Values(TollWords{0, "Parking", "Pay Parking Fee!"},
                    TollWords{5, "Parking", "Pay Parking Fee!"},
                    TollWords{2, "Booth Service", "Pay Booth Service Fee!"},
                    TollWords{6, "Terminal Entry", "Pay Terminal Entry Fee!"},
                    TollWords{7, "Terminal Entry Fee", "Pay Terminal Entry Fee!"},
                    // as hud.json lays them out
                    TollWords{3, nullptr, nullptr}, TollWords{8, nullptr, nullptr}));

TEST_F(Fines, PayingATollTakesOneCoinAFrameAndLetsTheBusGo) {
  play(0, 0);
  auto& t = booth();
  game::GameConstants::TotalCoins(125);
  intoBooth();
  // Replaces the random fee after the booth has set it, which makes the sums fixed: 125 - 60 = 65
  // after 60 frames, still 65 through ten paused frames, then 5 after 60 more. The last ten frames
  // show that the payment stops at 120.
  gc().tollAmount = 120;
  gc().PayToll();
  EXPECT_FALSE(shown(gc().Toll));
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_FALSE(body().isKinematic());
  EXPECT_TRUE(vehicle().engineRunning());
  EXPECT_EQ(t.object().getComponent<engine::Animation>()->currentClip(), "Barrier");
  EXPECT_EQ(coins(), 125) << "nothing taken in the frame of the payment";
  frames(60);
  EXPECT_EQ(coins(), 65);
  EXPECT_EQ(text(gc().cashText), "65") << "the display counts down";
  engine().clock().setTimeScale(0);
  frames(10);
  EXPECT_EQ(coins(), 65) << "paused";
  engine().clock().setTimeScale(1);
  frames(60);
  EXPECT_EQ(coins(), 5);
  frames(10);
  EXPECT_EQ(coins(), 5);
}

TEST_F(Fines, AFineIsPaidIntoANegativeBalanceAndNothingOwedTakesNothing) {
  play(0, 0);
  gc().Challan->setActive(true);
  // The panel was opened by hand, so the bus must be stopped by hand too; otherwise the checks
  // after PayChallan() would pass without it releasing anything.
  setKinematicBus();
  game::GameConstants::TotalCoins(20);
  const int fine = gc().challanAmount;
  ASSERT_GT(fine, 20);
  gc().PayChallan();
  EXPECT_FALSE(shown(gc().Challan));
  EXPECT_FALSE(body().isKinematic());
  EXPECT_TRUE(vehicle().engineRunning());
  // One coin goes each frame, and the five spare frames would reveal an overcharge. A fine of 50,
  // for instance, would end at 20 - 50 = -30.
  frames(fine + 5);
  EXPECT_EQ(coins(), 20 - fine);

  gc().challanAmount = 0;
  gc().PayChallan();
  frames(3);
  EXPECT_EQ(coins(), 20 - fine);
}

TEST_F(Fines, AWatchedAdvertisementLetsTheBusPassFree) {
  play(0, 0);
  initAds();
  booth();
  // Ten coins are below the lowest fee of 100, so the pay button is disabled whatever fee is
  // drawn.
  game::GameConstants::TotalCoins(10);
  intoBooth();
  ASSERT_FALSE(gc().PayTollBtn->interactable) << "too few coins: only the advertisement";
  gc().WatchVideoToll();
  EXPECT_TRUE(shown(gc().Toll)) << "until the advertisement is over";
  runFor(1.2);
  EXPECT_FALSE(shown(gc().Toll));
  EXPECT_FALSE(shown(gc().failedRewardedAD));
  EXPECT_FALSE(body().isKinematic());
  EXPECT_EQ(coins(), 10);
}

TEST_F(Fines, AnAdvertisementThatCannotShowLeavesThePanelOpen) {
  network->setBehaviour("rewarded", {.ready = false});
  play(0, 0);
  initAds();
  booth();
  intoBooth();
  gc().WatchVideoToll();
  EXPECT_TRUE(shown(gc().failedRewardedAD));
  // Waits as long as a shown advertisement needs in the test above, to prove that no late reward
  // frees the bus.
  runFor(1.2);
  EXPECT_TRUE(shown(gc().Toll));
  EXPECT_TRUE(body().isKinematic());
}

// The license path across loads of the gameplay scene, each playing the stored mode and level.
class LicenseFlow : public Fines {
 protected:
  // Run this after each load of the gameplay scene: the frames let the load happen, and found()
  // comes before anything uses gc() again.
  void loaded() {
    frames(2);
    found();
    startLevel();
    gc().OkButtonPressed();
    frames(2);
  }
  // The first level is loaded as the menu loads it, so the next load replaces it.
  void play(int mode, int levelIndex) {
    // Hides the play() of Fines and leaves start and boothAt unset, so the booth helpers are of no
    // use in these tests.
    choose(mode, levelIndex);
    engine().scenes().load(2);
    loaded();
  }
};

TEST_F(LicenseFlow, AfterPassengerLevelThreeTheRenewalDriveEarnsTheLicenseAndPlayGoesOn) {
  play(0, 2);
  game::GameConstants::TotalCoins(0);
  gc().LevelComplete();
  gc().Next();
  EXPECT_TRUE(shown(gc().licenseExpired));
  EXPECT_FALSE(shown(gc().loading));

  gc().RenewLicense();
  EXPECT_EQ(store().getInt(game::GameConstants::currentMode, -1), 3);
  EXPECT_EQ(store().getInt(game::GameConstants::currentLevel, -1), 0);
  EXPECT_TRUE(shown(gc().loading));
  loaded();
  EXPECT_EQ(gc().currentMode, 3);
  EXPECT_EQ(gc().currentLevel, 0);

  gc().LevelComplete();
  EXPECT_EQ(store().getInt("LicenseStatus", 0), 1);
  EXPECT_TRUE(shown(gc().license[0]));
  gc().HideLicense();
  EXPECT_TRUE(shown(gc().licenseReward));
  EXPECT_TRUE(shown(gc().license[0]));
  // Taken after the level's completion, so that only the 2000 of the license reward is measured.
  const int before = coins();
  gc().LicenseReward();
  EXPECT_EQ(coins(), before + 2000);
  loaded();
  EXPECT_EQ(gc().currentMode, 0);
  EXPECT_EQ(gc().currentLevel, 3);
  ASSERT_NE(game::LevelController::instance.get(), nullptr);
  // The stored level is a zero-based index, so the run resumes at child 3, the fourth level, right
  // after the one that led to the renewal.
  EXPECT_EQ(&game::LevelController::instance->object(), &modeObjects[0]->child(3));
}

TEST_F(LicenseFlow, RenewingWithTheHighestGradeDoesNothing) {
  store().setInt("LicenseStatus", 3);
  play(0, 8);
  gc().RenewLicense();
  EXPECT_FALSE(shown(gc().loading));
  EXPECT_EQ(store().getInt(game::GameConstants::currentMode, -1), 0);
}

TEST_F(LicenseFlow, TheAdvertisementGrantsTheGradeOfTheGateAndDoublingPaysFourThousandInAll) {
  play(0, 5);
  initAds();
  // Opens the gate by hand instead of completing the level; the grade granted then depends on
  // level index 5, not on the stored status, which was never set.
  gc().licenseExpired->setActive(true);
  gc().WatchVideoForRenewingLicense();
  runFor(1.2);
  EXPECT_EQ(store().getInt("LicenseStatus", 0), 2) << "even without the first grade";
  EXPECT_FALSE(shown(gc().licenseExpired));
  EXPECT_TRUE(shown(gc().license[1]));

  // Starts from zero so that the balance is the whole payment: the usual 2000, doubled. The stored
  // level also moves on from 5 to 6.
  game::GameConstants::TotalCoins(0);
  gc().WatchVideoToDoubleLicenseReward(false);
  runFor(1.2);
  EXPECT_EQ(coins(), 4000);
  EXPECT_EQ(store().getInt(game::GameConstants::currentLevel, -1), 6);
}

}  // namespace
