/*
 * Registers three small scenes and checks how loading, adding and shutting down change the objects
 * present. A scene is registered as a function that builds its objects; load and add only ask for
 * it, and the building is seen after the next frame(). The recorders share one journal, which
 * shows the old scene being taken down before the new one is built.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/StaticReset.h"
#include "support/EngineFixture.h"

using testing::ElementsAre;
using testing_support::Recorder;

namespace {

// A process-wide holder like the game's singletons: a handle plus a plain value.
struct Registry {
  static inline engine::Handle<Recorder> instance;
  static inline int counter = 0;
};
// Constructed before the tests run, this hands over the function that clears Registry, and
// shutdown() is what sets it off.
const engine::StaticReset resetRegistry([] {
  Registry::instance.reset();
  Registry::counter = 0;
});

class Scenes : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The builders capture the fixture to reach its journal, and they run when a scene is loaded,
    // not here.
    engine().scenes().registerScene(0, "Splash", [this](engine::Engine& e) {
      auto& keeper = e.createObject("Keeper");
      auto& r = keeper.addComponent<Recorder>(journal, "keeper");
      Registry::instance = &r;
      // Keeps this object through later loads, while SplashOnly from the same scene goes with the
      // next one.
      e.keepAcrossLoads(keeper);
      e.createObject("SplashOnly").addComponent<Recorder>(journal, "splash");
    });
    engine().scenes().registerScene(1, "Menu", [this](engine::Engine& e) {
      auto& m = e.createObject("MenuRoot");
      m.addComponent<Recorder>(journal, "menu");
      e.createObject("Button", &m);
    });
    engine().scenes().registerScene(-1, "Environment", [this](engine::Engine& e) {
      e.createObject("Road").addComponent<Recorder>(journal, "road");
    });
  }
  std::vector<std::string> journal;
};

TEST_F(Scenes, LoadCompletesInALaterFrameAndReplacesAllButPersistentObjects) {
  ASSERT_TRUE(engine().scenes().load(0));
  EXPECT_EQ(engine().find("Keeper"), nullptr) << "not yet";
  frame();
  ASSERT_NE(engine().find("Keeper"), nullptr);
  EXPECT_EQ(engine().scenes().activeNumber(), 0);
  // A plain value that a scene change must leave alone; only shutdown resets it.
  Registry::counter = 7;

  engine().scenes().load(1);
  frame();
  EXPECT_EQ(engine().find("SplashOnly"), nullptr);
  EXPECT_NE(engine().find("MenuRoot/Button"), nullptr);
  EXPECT_EQ(engine().scenes().activeName(), "Menu");
  ASSERT_TRUE(Registry::instance) << "persistent object survived";
  EXPECT_EQ(Registry::counter, 7);
  // The keeper has no disable or destroy entry, and its wake and start appear once.
  EXPECT_THAT(journal, ElementsAre("keeper.wake", "keeper.enable", "splash.wake", "splash.enable",
                                   "keeper.start", "splash.start", "splash.disable",
                                   "splash.destroy", "menu.wake", "menu.enable", "menu.start"));
}

TEST_F(Scenes, AddedSceneSitsBesideTheMainOneAndGoesWithTheNextLoad) {
  engine().scenes().load(1);
  frame();
  engine().scenes().add("Environment");
  frame();
  EXPECT_NE(engine().find("Road"), nullptr);
  EXPECT_NE(engine().find("MenuRoot"), nullptr);
  EXPECT_TRUE(engine().scenes().isLoaded("Environment"));
  EXPECT_EQ(engine().scenes().activeName(), "Menu");
  // Loading the scene that is already active still replaces everything, the added Environment
  // included.
  engine().scenes().load(1);
  frame();
  EXPECT_EQ(engine().find("Road"), nullptr);
  EXPECT_FALSE(engine().scenes().isLoaded("Environment"));
}

TEST_F(Scenes, UnknownScenesAreRefusedWithALogLine) {
  // A refusal shows at once in the return value, so no frame is needed.
  EXPECT_FALSE(engine().scenes().load(9));
  EXPECT_FALSE(engine().scenes().add("Nowhere"));
  EXPECT_TRUE(log().contains("Scene 9 is not registered"));
  EXPECT_TRUE(log().contains("Scene 'Nowhere' is not registered"));
}

TEST_F(Scenes, ShutdownResetsProcessWideValues) {
  // Set to something other than 0 first, so that the reset can be told from the initial value.
  Registry::counter = 3;
  engine().scenes().load(0);
  frame();
  shutdown();
  EXPECT_EQ(Registry::counter, 0);
  EXPECT_FALSE(Registry::instance);
}

}  // namespace
