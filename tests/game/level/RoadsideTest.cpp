/*
 * Puts the bus inside the volumes of road items and checks what each one gives, plays, shows or
 * hides. A test starts a level with play(), which waits out an opening cut scene and confirms the
 * first objective, then moves the bus with enter() and leave() and reads the tank, balance, sounds
 * and object states. Both moves run three frames, so the effects of an overlap have been applied
 * before the expectations read them. Two suites are parameterised: one runs the same can as
 * different pickup types, the other ends the level in different ways during a cut scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Visual.h"
#include "engine/physics/Colliders.h"
#include "game/level/AddCoin.h"
#include "game/level/Checkpoint.h"
#include "game/level/CutSceneHandler.h"
#include "game/level/PickUpController.h"
#include "game/scenes/CutSceneCamera.h"
#include "game/state/Wallet.h"
#include "support/ShippedGameplay.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// The pickups, coins, checkpoints and cut-scene volumes that shipped levels place on their roads,
// driven through by putting the bus inside their volumes.
class Roadside : public gameplay_test::GameplayTest {
 protected:
  // Passenger transport level `index`, its first objective confirmed.
  void play(int index) {
    choose(0, index);
    build();
    startLevel();
    // The wait runs 0.1 s past the cut scene, so the OK press below reaches the objective and not
    // the scene.
    if (level().startingCutscene) runFor(level().startingCutsceneDuration + 0.1);
    gc().OkButtonPressed();
    runFor(0.2);
  }
  SceneObject& item(const std::string& name) {
    SceneObject* o = level().object().findChild("Roadside/" + name);
    // A wrong name fails with the name in the message instead of a null dereference. A test that
    // expects an item to be absent has to call findChild itself, as the coin test does.
    if (o == nullptr) throw std::out_of_range("no roadside item " + name);
    return *o;
  }
  // The bus standing in the item's volume, on the road under it.
  void enter(const SceneObject& o) {
    const Vec3 at = o.transform().position();
    // The bus goes one unit below the item's position and takes its rotation, so it stands aligned
    // with the item.
    bus->transform().setPosition({at.x, at.y - 1, at.z});
    bus->transform().setRotation(o.transform().rotation());
    frames(3);
  }
  void leave() {
    // The shift is relative to the bus and along world z. Calling this between two enter() calls
    // on one item makes the second a new entry instead of a continued overlap.
    bus->transform().setPosition(bus->transform().position() + Vec3{0, 0, 40});
    frames(3);
  }
  float fuel() { return vehicle().fuelTank(); }
  // The count is a running total, so a test either compares it with an earlier reading or relies
  // on the clip not having started before.
  int started(const std::string& clip) {
    return engine().service<engine::AudioSystem>().startedCount(clip);
  }
};

// The gains are for a single take; the test expects twice as much after the second one.
struct PickupCase {
  const char* name;
  int32_t type;
  float fuelGained;
  int coinsGained;
  const char* clip;  // played when taken; empty: none
};

class PickupTypes : public Roadside, public testing::WithParamInterface<PickupCase> {};

TEST_P(PickupTypes, TakenOnceWithinTenSecondsAndAgainOnceBack) {
  const PickupCase& c = GetParam();
  play(13);
  store().setInt(game::GameConstants::totalCoins, 100);
  SceneObject& can = item("FuelCan1");
  auto& pickup = *can.getComponent<game::PickUpController>();
  // The placed can is rewritten after the level has started, so one object serves all three types.
  // Both amounts are set each time, which shows that only the one matching the type is paid out.
  pickup.pickupType = c.type;
  pickup.fuelAmount = 20;
  pickup.coinAmount = 50;
  const float before = fuel();  // the engine is off: the tank stays as it is between the takes
  const int clips = started("fuel_pickup") + started("coin_pack");

  enter(can);
  EXPECT_NEAR(fuel(), before + c.fuelGained, 1e-3);
  EXPECT_EQ(coins(), 100 + c.coinsGained);
  EXPECT_FALSE(can.child(0).activeSelf()) << "the body hides, whatever the type";
  EXPECT_FALSE(can.getComponent<engine::BoxCollider>()->enabled());
  EXPECT_EQ(started(c.clip), *c.clip != '\0' ? 1 : 0);
  // The sum over both clips also catches the wrong clip playing beside the right one: it rises by
  // one for types 0 and 1 and stays put for type 7.
  EXPECT_EQ(started("fuel_pickup") + started("coin_pack"), *c.clip != '\0' ? clips + 1 : clips);

  leave();
  enter(can);  // within the 10 s: nothing more
  EXPECT_NEAR(fuel(), before + c.fuelGained, 1e-3);
  EXPECT_EQ(coins(), 100 + c.coinsGained);

  leave();
  // The frames spent in enter() and leave() have already used up part of the wait, so the can is
  // due back by the end of this run.
  runFor(game::PickUpController::kBackAfterSeconds);
  EXPECT_TRUE(can.child(0).activeSelf());
  enter(can);
  // For Fuel this is 20 + 20 = 40 above the start, and for Coins the balance goes 100, 150, 200.
  EXPECT_NEAR(fuel(), before + 2 * c.fuelGained, 1e-3);
  EXPECT_EQ(coins(), 100 + 2 * c.coinsGained);
}

INSTANTIATE_TEST_SUITE_P(Types, PickupTypes,
                         testing::Values(PickupCase{"Fuel", 0, 20, 0, "fuel_pickup"},
                                         PickupCase{"Coins", 1, 0, 50, "coin_pack"},
                                         PickupCase{"Neither", 7, 0, 0, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Roadside, AFuelCanOverfillsAFullTank) {
  play(13);
  vehicle().setFuelTank(62);
  enter(item("FuelCan1"));
  // 62 + 20 = 82: the amount is added without being cut to a tank limit.
  EXPECT_NEAR(fuel(), 82, 1e-3);
  EXPECT_TRUE(item("FuelCan1/Effect").activeSelf());
}

TEST_F(Roadside, APickupSpeaksUnlessAVoiceOverIsSpeakingThenItSparkles) {
  play(13);
  // Summing over all effects keeps the test independent of which one the pickup chooses; spoken()
  // does the same for the voice lines.
  const auto emitting = [this] {
    int n = 0;
    for (const auto& fx : busManager->pickUPEffects)
      n += fx->emitting() ? 1 : 0;
    return n;
  };
  const auto spoken = [this] {
    int n = 0;
    for (const auto& line : seats().pickupVoiceOvers)
      n += started(line.voiceOver->name());
    return n;
  };
  auto& can = *item("FuelCan1").getComponent<game::PickUpController>();
  // Calling triggerEnter directly takes the can three times in a row without moving the bus or
  // waiting for the can to come back.
  can.triggerEnter(*bus);
  EXPECT_EQ(spoken(), 1);
  EXPECT_EQ(emitting(), 1) << "the line comes with a sparkle";

  runFor(1);  // the sparkle is over; the line still speaks
  // Both conditions must hold for the next take to mean anything: a line still playing to block a
  // second one, and no sparkle left over to be counted.
  ASSERT_TRUE(sound->voiceover->playing());
  ASSERT_EQ(emitting(), 0);
  can.triggerEnter(*bus);
  EXPECT_EQ(spoken(), 1) << "no second line over the first";
  EXPECT_EQ(emitting(), 1);
  can.triggerEnter(*bus);
  EXPECT_EQ(emitting(), 1) << "no second sparkle while one still shows";
}

TEST_F(Roadside, ACoinBundleShowsTheNewBalanceInItsLabelAndTheCashDisplay) {
  play(12);
  store().setInt(game::GameConstants::totalCoins, 100);
  auto& bundle = *item("CoinBundle1").getComponent<game::PickUpController>();
  // The expected balance of 150 rests on the bundle's placed amount, so that is checked first.
  ASSERT_EQ(bundle.coinAmount, 50);
  enter(bundle.object());
  EXPECT_EQ(coins(), 150);
  EXPECT_EQ(text(bundle.coinText), "150");
  EXPECT_EQ(text(gc().cashText), "150");
  EXPECT_TRUE(shown(bundle.coinParticle));
}

TEST_F(Roadside, CoinsCountForTheLevelNotTheBalanceEvenWithTheCounterHidden) {
  play(11);
  ASSERT_TRUE(level().coinCollection);
  EXPECT_TRUE(shown(level().coinText));
  // Hiding the label's parent leaves the label's own text readable, so the count can still be
  // checked below.
  level().coinText->object().parent()->setActive(false);
  const int balance = coins();
  const int clips = started("coin_single");
  enter(item("Coin1"));
  EXPECT_EQ(level().coinsCollected, 1);
  EXPECT_EQ(text(level().coinText), "1");
  EXPECT_EQ(level().object().findChild("Roadside/Coin1"), nullptr) << "the coin is gone";
  enter(item("Coin2"));
  EXPECT_EQ(level().coinsCollected, 2);
  EXPECT_EQ(coins(), balance);
  EXPECT_EQ(started("coin_single"), clips + 2);
}

TEST_F(Roadside, ACheckpointConfirmsOnceAndVanishesWithItsConfirmation) {
  play(13);
  SceneObject& mark = item("Checkpoint1");
  auto& checkpoint = *mark.getComponent<game::Checkpoint>();
  enter(mark);
  EXPECT_TRUE(shown(checkpoint.checkPointPopup));
  EXPECT_FALSE(mark.getComponent<engine::BoxCollider>()->enabled());
  for (const auto* look : mark.getComponentsInChildren<engine::Visual>(true))
    EXPECT_FALSE(look->enabled());
  EXPECT_EQ(seats().recentCheckpoint.get(), &mark);
  // The two waits bracket the delay: the mark is still there shortly before it ends and gone
  // shortly after.
  runFor(checkpoint.delay - 0.1f);
  EXPECT_TRUE(mark.activeSelf());
  runFor(0.2);
  EXPECT_FALSE(shown(checkpoint.checkPointPopup));
  EXPECT_FALSE(mark.activeSelf());
}

TEST_F(Roadside, ACutSceneOnALaterLegGivesBackOnlyThatLegsDestination) {
  play(15);
  level().innerLevelIndex = 1;
  level().SetLevel(1);
  // With every destination switched on first, the loop after the scene can tell that only leg 1
  // gets its own back.
  for (auto& leg : level().innerLevel)
    leg.parking->setActive(true);
  SceneObject& volume = item("CutScene1");
  const auto& cut = *volume.getComponent<game::CutSceneHandler>();
  SceneObject& scene = volume.child(0);
  const auto& flight = *scene.getComponentsInChildren<game::CutSceneCamera>(true).front();

  enter(volume);
  EXPECT_TRUE(scene.activeSelf());
  EXPECT_FALSE(shown(gc().bus));
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(shown(gc().busCamera));
  for (const auto& leg : level().innerLevel)
    EXPECT_FALSE(leg.parking->activeSelf());
  // The camera flies the path from its first point to its last.
  const auto nearerTheStart = [&] {
    const Vec3 at = flight.transform().position();
    return glm::length(at - flight.path.front()) < glm::length(at - flight.path.back());
  };
  EXPECT_TRUE(nearerTheStart());

  engine().clock().setTimeScale(0);  // the scene runs on real time
  // Stops 0.2 s short of the end; the next 0.3 s carries the scene past it.
  runFor(cut.duration - 0.2f);
  EXPECT_TRUE(scene.activeSelf());
  EXPECT_FALSE(nearerTheStart());
  runFor(0.3);
  EXPECT_FALSE(scene.activeSelf());
  EXPECT_TRUE(shown(gc().bus));
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_TRUE(shown(gc().Path)) << "the route line guides the leg on";
  for (size_t i = 0; i < level().innerLevel.size(); ++i)
    EXPECT_EQ(level().innerLevel[i].parking->activeSelf(), i == 1) << "leg " << i;

  // The second entry happens at normal speed, so a stopped clock cannot be what keeps the scene
  // off.
  engine().clock().setTimeScale(1);
  leave();
  enter(volume);
  EXPECT_FALSE(scene.activeSelf()) << "once per level run";
  EXPECT_TRUE(shown(gc().bus));
}

struct EndOfLevel {
  const char* name;
  std::function<void(game::GameplayController&)> end;
};

class CutSceneOverAnEnd : public Roadside, public testing::WithParamInterface<EndOfLevel> {};

TEST_P(CutSceneOverAnEnd, TheBusAndHudStayAwayWhenTheLevelEndedMeanwhile) {
  play(15);
  SceneObject& volume = item("CutScene1");
  enter(volume);
  // The level ends while the scene is still running. The scene's own end then must not bring back
  // the bus, canvas and camera, as it does for a level still in play.
  GetParam().end(gc());
  runFor(volume.getComponent<game::CutSceneHandler>()->duration + 0.1f);
  EXPECT_FALSE(volume.child(0).activeSelf());
  EXPECT_FALSE(shown(gc().bus));
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(shown(gc().busCamera));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CutSceneOverAnEnd,
    testing::Values(EndOfLevel{"Won", [](game::GameplayController& gc) { gc.LevelComplete(); }},
                    EndOfLevel{"Lost", [](game::GameplayController& gc) { gc.LevelFail(); }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
