/*
 * Checks that a bus stop seats two different passenger figures on its two benches. The models are
 * drawn at random, so many stops are built and the names collected, while each stop is checked for
 * parent, collider and animation.
 */
#include <set>

#include "engine/anim/AnimationController.h"
#include "engine/physics/Colliders.h"
#include "game/passengers/BusStop.h"
#include "support/ShippedGameplay.h"

namespace {

class Shelter : public gameplay_test::GameplayTest {
 protected:
  // The benches are made before the component is added and in this order, since the figures are
  // expected under children 0 and 1.
  game::BusStop& shelter() {
    auto& o = engine().createObject("Shelter");
    engine().createObject("Bench0", &o);
    engine().createObject("Bench1", &o);
    return o.addComponent<game::BusStop>();
  }
};

TEST_F(Shelter, SeatsTwoDifferentFiguresNeverOneOfTheLastTwoModels) {
  choose(0, 0);
  build();
  const auto& models = content().gameplay.tourists;
  ASSERT_GE(models.size(), 4u);
  const int allowed = static_cast<int>(models.size()) - 2;
  std::set<std::string> expected;
  for (int i = 0; i < allowed; ++i)
    expected.insert(models[static_cast<size_t>(i)].name);
  std::set<std::string> used;
  for (int i = 0; i < 40; ++i) {
    game::BusStop& s = shelter();
    frame();
    ASSERT_TRUE(s.tourist1 && s.tourist2);
    EXPECT_NE(s.r1, s.r2);
    EXPECT_LT(s.r1, allowed);
    EXPECT_LT(s.r2, allowed);
    EXPECT_EQ(s.tourist1->parent(), &s.object().child(0));
    EXPECT_EQ(s.tourist2->parent(), &s.object().child(1));
    EXPECT_FALSE(s.tourist1->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(s.tourist2->getComponent<engine::AnimationController>()->timesTriggered("sit"), 1);
    used.insert(s.tourist1->name());
    used.insert(s.tourist2->name());
  }
  // Equal sets prove both sides: 80 seated figures used each allowed model and no other.
  EXPECT_EQ(used, expected);
}

TEST_F(Shelter, TooFewModelsLeaveItEmptyInsteadOfHanging) {
  choose(0, 0);
  build();
  // Three models less the last two leave one, too few for two different figures.
  gc().tourists.resize(3);
  game::BusStop& s = shelter();
  frame();
  EXPECT_FALSE(s.tourist1);
  EXPECT_TRUE(log().mentions("needs 4 passenger models"));
}

}  // namespace
