#include "engine/anim/WalkCycle.h"

#include "engine/anim/AnimationController.h"
#include "support/EngineFixture.h"

namespace {

class Walking : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& o = engine().createObject("Figure");
    walk_ = &o.addComponent<engine::WalkCycle>();
    anim_ = &o.addComponent<engine::AnimationController>();
    anim_->addState("Walk");
    anim_->addState("Seated");
    anim_->setDefaultState("Walk");
    anim_->onTrigger("sit", "Seated");
    for (auto* limb : {&walk_->legLeft, &walk_->legRight, &walk_->armLeft, &walk_->armRight})
      *limb = engine().createObject("Limb", &o);
    walk_->stride = 2;
    walk_->legSwing = 30;
    walk_->armSwing = 20;
    figure_ = &o;
  }
  // Degrees, -180..180.
  float pitch(const engine::ObjectHandle& limb) {
    const float x = limb.get()->transform().localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  }
  // Moves the figure `metres` along z over one frame of `seconds`.
  void step(float metres, float seconds = 0.1f) {
    figure_->transform().setPosition(figure_->transform().position() + engine::Vec3(0, 0, metres));
    frame(seconds);
  }

  engine::SceneObject* figure_ = nullptr;
  engine::WalkCycle* walk_ = nullptr;
  engine::AnimationController* anim_ = nullptr;
};

// A quarter stride puts the left leg fully forward and the right back, each arm against its leg;
// the next half stride swaps them.
TEST_F(Walking, LimbsSwingWithTheGroundCovered) {
  frame(0.1f);
  step(0.5f);
  EXPECT_NEAR(walk_->swing(), 1, 1e-4f);
  EXPECT_NEAR(pitch(walk_->legLeft), -30, 0.01f);
  EXPECT_NEAR(pitch(walk_->legRight), 30, 0.01f);
  EXPECT_NEAR(pitch(walk_->armLeft), 20, 0.01f);
  EXPECT_NEAR(pitch(walk_->armRight), -20, 0.01f);
  step(1.0f);
  EXPECT_NEAR(walk_->swing(), -1, 1e-4f);
  EXPECT_NEAR(pitch(walk_->legLeft), 30, 0.01f);
  // Rising and falling only: the figure going up a step does not stride.
  figure_->transform().setPosition(figure_->transform().position() + engine::Vec3(0, 0.3f, 0));
  frame(0.01f);
  EXPECT_NEAR(walk_->swing(), -1, 0.05f);
}

TEST_F(Walking, StandingStillTheLimbsSettleAndSittingRaisesTheLegs) {
  frame(0.1f);
  step(0.5f);
  runFor(0.5, 0.1f);
  EXPECT_FLOAT_EQ(walk_->swing(), 0);
  EXPECT_NEAR(pitch(walk_->legLeft), 0, 0.01f);
  anim_->setTrigger("sit");
  frames(2, 0.1f);  // the controller takes the trigger after the walk cycle's turn
  EXPECT_TRUE(walk_->sitting());
  EXPECT_LT(pitch(walk_->legLeft), -60);
  EXPECT_LT(pitch(walk_->legRight), -60);
  step(0.5f);  // carried in the bus: still seated
  EXPECT_LT(pitch(walk_->legLeft), -60);
}

}  // namespace
