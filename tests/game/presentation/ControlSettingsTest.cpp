/*
 * Checks the stored display mode, the panel that steps through window sizes, the first-play hint
 * and the key names shown to the player. The fixture loads the controls configuration from the
 * content directory, and tests compare with its lists where they can. Settings written to the
 * store are the state that the helpers, the panel and the hint share.
 */
#include "game/presentation/ControlSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/scenes/content/ControlsContent.h"
#include "support/EngineFixture.h"

namespace {

using engine::DisplayMode;

class ControlSettings : public testing_support::EngineTest {
 protected:
  ControlSettings() : config(game::loadControls(R62_CONTENT_DIR "/input/controls.json")) {}

  game::DisplayPanel& displayPanel() {
    auto& o = engine().createObject("Display");
    auto& panel = o.addComponent<game::DisplayPanel>();
    panel.config = config;
    return panel;
  }

  game::ControlsConfig config;
};

// A fresh install opens the window it always did; odd stored sizes fall back to it.
TEST_F(ControlSettings, TheStoredModeDefaultsToTheUsualWindow) {
  EXPECT_EQ(game::storedDisplayMode(engine()), DisplayMode{});
  // A width of 0 counts as no usable size, so the default 1280 comes back.
  store().setInt("ScreenWidth", 0);
  EXPECT_EQ(game::storedDisplayMode(engine()).width, 1280);
  game::storeDisplayMode(engine(), {.fullscreen = true, .width = 1600, .height = 900});
  EXPECT_EQ(store().getInt("Fullscreen", 0), 1);
  // Storing a mode also hands it to the display request, not just to the settings.
  EXPECT_EQ(engine().service<engine::DisplayRequest>().mode().width, 1600);
}

TEST_F(ControlSettings, TheSizeStepsThroughTheListAndWrapsAround) {
  auto& panel = displayPanel();
  const auto& sizes = config.resolutions;
  // The cases below index sizes[1], so a shorter list must stop the test here.
  ASSERT_GE(sizes.size(), 2u);
  struct Case {
    std::pair<int, int> from;
    int direction;
    std::pair<int, int> to;
  };
  const Case cases[] = {
      {sizes[0], 1, sizes[1]},     {sizes[1], -1, sizes[0]},   {sizes[0], -1, sizes.back()},
      {sizes.back(), 1, sizes[0]}, {{1234, 567}, 1, sizes[0]},  // a size off the list goes to the
                                                                // list's first
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.from.first) + "x" + std::to_string(k.from.second));
    // Each case stores its own starting size, so none depends on where the previous step ended.
    game::storeDisplayMode(engine(), {.width = k.from.first, .height = k.from.second});
    panel.ChangeSize(k.direction);
    const DisplayMode m = game::storedDisplayMode(engine());
    EXPECT_EQ(std::pair(m.width, m.height), k.to);
  }
}

TEST_F(ControlSettings, TheFirstPlayHintShowsOnceForItsTime) {
  auto& hintObject = engine().createObject("Hint");
  hintObject.setActive(false);
  auto& host = engine().createObject("Host").addComponent<game::FirstPlayHint>();
  host.hint = hintObject;
  host.seconds = 2;
  frame();
  EXPECT_TRUE(hintObject.activeSelf());
  // The key is written as soon as the hint appears, not when it goes away.
  EXPECT_EQ(store().getInt(game::kDrivingKeysShownKey, 0), 1);
  engine().clock().setTimeScale(0);  // it goes in real time, paused or not
  runFor(2.1);
  EXPECT_FALSE(hintObject.activeSelf());

  // A second host with the same hint object stands for a later play. Only the stored key can tell
  // it that the hint was already shown, since the component itself is new.
  auto& again = engine().createObject("Host2").addComponent<game::FirstPlayHint>();
  again.hint = hintObject;
  again.seconds = 2;
  frame();
  EXPECT_FALSE(hintObject.activeSelf());
}

TEST_F(ControlSettings, GlyphsUseTheShortNames) {
  EXPECT_EQ(game::glyphText(config, "leftshoulder"), "LB");
  EXPECT_EQ(game::glyphText(config, "Escape"), "Esc");
  // A name without a short form comes back unchanged.
  EXPECT_EQ(game::glyphText(config, "J"), "J");
  EXPECT_EQ(game::glyphText(config, ""), config.unbound);
  EXPECT_EQ(game::fillIn(config.taken, "H", "Horn"), "H is already used by Horn");
}

}  // namespace
