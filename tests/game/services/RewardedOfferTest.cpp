#include "game/services/RewardedOffer.h"

#include "ServicesFixture.h"

namespace {

using platform::AdUnitBehaviour;
using services_test::ServicesTest;

struct Owner : engine::Component {};

class RewardedOfferTest : public ServicesTest {
 protected:
  void SetUp() override {
    owner = &engine().createObject("Owner").addComponent<Owner>();
    panel = &engine().createObject("FailedRewardedAD");
    panel->setActive(false);
  }
  void offer() {
    game::offerRewarded(
        owner, [this] { ++rewards; }, panel,
        [this] {
          failureSawPanel = panel->activeSelf();
          ++failures;
        });
  }

  Owner* owner = nullptr;
  engine::SceneObject* panel = nullptr;
  int rewards = 0, failures = 0;
  bool failureSawPanel = false;
};

TEST_F(RewardedOfferTest, TheRewardNeedsItsOwnerAliveWhenItPaysOut) {
  network->setBehaviour("rewarded-low", AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 1});
  makeUtility();
  initAds();
  offer();
  runFor(2);
  EXPECT_EQ(rewards, 1);

  utility().loadRewardedVideoAds();
  runFor(0.5);
  offer();
  engine().destroy(owner->object());
  runFor(2);
  EXPECT_EQ(rewards, 1) << "the owner went while the advertisement showed";
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(RewardedOfferTest, AnAdThatCannotShowOpensThePanelThenRunsTheExtraAction) {
  offer();  // no CSUtility at all
  EXPECT_EQ(failures, 0);

  network->setBehaviour("rewarded-low", AdUnitBehaviour{.loadSeconds = 0.1, .ready = false});
  makeUtility();
  initAds();
  offer();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(failureSawPanel);
  runFor(1);
  EXPECT_EQ(rewards, 0);
}

}  // namespace
