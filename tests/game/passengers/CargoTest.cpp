#include <glm/geometric.hpp>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Colliders.h"
#include "game/bus/PlayerVehicleController.h"
#include "game/bus/TrailerStatusHandler.h"
#include "game/level/ArrowPathManager.h"
#include "game/passengers/DropPointHandler.h"
#include "game/passengers/NpcActivation.h"
#include "game/scenes/HudPaths.h"
#include "support/EngineFixture.h"
#include "support/ShippedGameplay.h"

namespace {

using engine::SceneObject;
using game::DropPointHandler;
using game::TrailerStatusHandler;

// The city tour's first trailer and its drop zone, the level running.
class Cargo : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    store().setInt(game::GameConstants::totalCoins, 1000);
    choose(5, 0);
    build();
    startLevel();
    gc().OkButtonPressed();
    frame();
  }
  SceneObject& cargo(const std::string& name) { return at("Modes/Mode5/Cargo/" + name); }
  TrailerStatusHandler& trailer() {
    return *cargo("Trailer1").getComponent<TrailerStatusHandler>();
  }
  DropPointHandler& zone() { return *cargo("DropZone1").getComponent<DropPointHandler>(); }
  engine::Image& ring() { return *busManager->parkFiller; }
  SceneObject* towed() { return bus->getComponent<game::PlayerVehicleController>()->trailer.get(); }
  int gifts() { return store().getInt("GiftIndex", 0); }
  int attachSounds() {
    return engine().service<engine::AudioSystem>().startedCount("bus_trailer_attach");
  }
  // One physics step's reports of `colliders` colliders of `other` inside the zone.
  void step(DropPointHandler& z, SceneObject& other, int colliders = 1) {
    for (int i = 0; i < colliders; ++i)
      z.triggerStay(other);
  }
  void couple() {
    busManager->AssignTrailerData(trailer());
    frame();
  }
};

TEST_F(Cargo, ATrailerFillsItsZoneByTheAmplitudePerColliderAndOffersTheDetachButtonOnTour) {
  couple();
  DropPointHandler& z = zone();
  ASSERT_TRUE(z.object().activeInHierarchy());  // shown while the trailer is towed
  z.dropAmplitude = 0.25f;
  EXPECT_EQ(ring().fillAmount(), 0.0f);  // enabling the zone emptied the ring
  for (int i = 0; i < 3; ++i)
    step(z, trailer().object());
  EXPECT_FLOAT_EQ(ring().fillAmount(), 0.75f);
  EXPECT_TRUE(shown(busManager->parkFiller));
  // Leaving keeps the fill; coming back goes on from it.
  runFor(0.5);
  EXPECT_FLOAT_EQ(ring().fillAmount(), 0.75f);
  EXPECT_FALSE(shown(gc().detachTrailerButton));
  // Two colliders in the step that fills it: full, once, at exactly 1.
  step(z, trailer().object(), 2);
  EXPECT_EQ(ring().fillAmount(), 1.0f);
  EXPECT_TRUE(shown(gc().detachTrailerButton));
  EXPECT_FALSE(shown(busManager->parkFiller));
  EXPECT_FALSE(shown(z.arrow));
  EXPECT_FALSE(gc().levelCompleted);  // the tour goes on
  EXPECT_FALSE(z.object().getComponent<engine::BoxCollider>()->enabled());
  // Other objects fill nothing: only a trailer, or the bus in a park zone.
  runFor(0.2);
  ring().setFillAmount(0);
  step(z, *bus);
  EXPECT_EQ(ring().fillAmount(), 0.0f);
}

TEST_F(Cargo, AParkZoneFullOfTheBusWinsTheLevelOnceHoweverManyCollidersReport) {
  DropPointHandler& z = zone();
  z.isPark = true;
  z.dropAmplitude = 0.5f;
  z.object().setActive(true);
  const int before = gifts();
  step(z, *bus);
  EXPECT_FALSE(gc().levelCompleted);
  step(z, *bus, 3);  // the step that fills it, three colliders of the bus inside
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_EQ(gifts(), before + 1);
  EXPECT_EQ(engine().log().count("GiftIndex:" + std::to_string(before + 1)), 1);
  gc().LevelComplete();  // any later winner changes nothing
  EXPECT_EQ(gifts(), before + 1);
}

TEST_F(Cargo, CouplingIsRecordedOnceAndRoutesToTheTrailersZone) {
  couple();
  EXPECT_EQ(towed(), &trailer().object());
  EXPECT_TRUE(trailer().isGettingDelivered);
  EXPECT_FALSE(shown(trailer().parkSpot));
  EXPECT_TRUE(shown(gc().arrow));
  EXPECT_EQ(gc().arrow->getComponent<game::ArrowPathManager>()->target.get(), &zone().object());
  const int attached = attachSounds();
  EXPECT_EQ(attached, 1);
  // Reported every frame while coupled: nothing changes after the first.
  trailer().isGettingDelivered = false;
  busManager->AssignTrailerData(trailer());
  EXPECT_FALSE(trailer().isGettingDelivered);
  EXPECT_EQ(attachSounds(), attached);
}

TEST_F(Cargo, DetachingPaysOnceShowsTheDialogueAndTheTrailerReturnsAfterFifteenSeconds) {
  couple();
  busManager->DetachTrailer();
  EXPECT_EQ(coins(), 1000 + trailer().rewardCoins);
  EXPECT_EQ(towed(), nullptr);
  EXPECT_TRUE(trailer().gotDelivered);
  EXPECT_FALSE(shown(trailer().attachPoint));
  EXPECT_FALSE(shown(trailer().destinationPosition));
  EXPECT_TRUE(shown(gc().deliveryCompleteDialogue));
  EXPECT_EQ(text(gc().deliveryCompleteCoinsText), std::to_string(trailer().rewardCoins));
  // The HUD stays hidden until the dialogue is closed.
  runFor(1);
  EXPECT_FALSE(shown(gc().busCanvas));
  busManager->CompleteDelivery();
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_FALSE(shown(gc().deliveryCompleteDialogue));
  trailer().transform().setPosition(trailer().startPos + engine::Vec3{30, 0, 0});
  runFor(13.8);
  EXPECT_TRUE(trailer().gotDelivered);
  runFor(0.3);
  EXPECT_FALSE(trailer().gotDelivered);
  EXPECT_FALSE(trailer().isGettingDelivered);
  EXPECT_TRUE(shown(trailer().attachPoint));
  EXPECT_TRUE(shown(trailer().parkSpot));
  EXPECT_LT(glm::distance(trailer().transform().position(), trailer().startPos), 0.2f);

  // Coupled again: its zone stays closed, so it may be let go at once, for nothing.
  couple();
  EXPECT_TRUE(shown(gc().detachTrailerButton));
  busManager->DetachTrailer();
  EXPECT_EQ(coins(), 1000 + trailer().rewardCoins);
  EXPECT_FALSE(shown(gc().deliveryCompleteDialogue));
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_EQ(towed(), nullptr);
}

TEST_F(Cargo, DetachingWithNoTrailerCoupledOnlyHidesTheButton) {
  gc().DetachTrailerButtonStatus(true);
  busManager->DetachTrailer();
  EXPECT_EQ(coins(), 1000);
  EXPECT_FALSE(shown(gc().detachTrailerButton));
  EXPECT_FALSE(shown(gc().deliveryCompleteDialogue));
  EXPECT_TRUE(shown(gc().busCanvas));
}

TEST_F(Cargo, OutsideTheTourACouplingThatIsTheLevelsOneTaskWinsItThreeSecondsLater) {
  gc().currentMode = 4;  // a mode whose trailers end legs
  ASSERT_EQ(level().innerLevel.size(), 1u);
  const int before = gifts();
  couple();
  EXPECT_TRUE(shown(busManager->parkFiller));
  EXPECT_FALSE(shown(zone().object()));  // no route, no zone
  runFor(2.8);
  EXPECT_FALSE(gc().levelCompleted);
  runFor(0.4);
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_EQ(gifts(), before + 1);
}

class Pedestrians : public testing_support::EngineTest {};

TEST_F(Pedestrians, OnlyThoseWithinReachOfTheBusAreOnOneAFrameEveryInterval) {
  auto& bus = engine().createObject("Bus");
  auto& group = engine().createObject("Group");
  for (float x : {9.99f, 10.0f, 10.01f})
    engine().createObject("Walker", &group).transform().setPosition({x, 0, 0});
  auto& npc = engine().createObject("Activation").addComponent<game::NpcActivation>();
  npc.Npcs = group;
  npc.Player = bus;
  npc.Range = 100;  // a reach of 10 m
  frame();
  runFor(1.9);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_TRUE(group.child(i).activeSelf());  // no pass yet
  runFor(0.1);
  frames(3);
  EXPECT_TRUE(group.child(0).activeSelf());
  EXPECT_TRUE(group.child(1).activeSelf());  // exactly at the threshold
  EXPECT_FALSE(group.child(2).activeSelf());
  // The bus moves away: the next pass, two seconds on, switches them off.
  bus.transform().setPosition({-50, 0, 0});
  runFor(1.5);
  EXPECT_TRUE(group.child(0).activeSelf());
  runFor(0.6);
  frames(3);
  EXPECT_FALSE(group.child(0).activeSelf());
  EXPECT_FALSE(group.child(1).activeSelf());
}

}  // namespace
