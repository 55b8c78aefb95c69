/*
 * Loads the map from input actions to lists of button paths and applies it to a scene. Two tests
 * write small maps to a temporary folder; the last one looks up the buttons of the shipped map in
 * the real gameplay scene.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/HudActions.h"
#include "engine/content/ContentError.h"
#include "engine/ui/Button.h"
#include "game/scenes/GameScenes.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

class HudActionsTest : public testing_support::EngineTest {
 protected:
  // Each test process writes a folder of its own: ctest runs the cases side by side.
  std::filesystem::path write(const std::string& text) {
    const auto file = dir_ / "hud-actions.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(file) << text;
    return file;
  }
  testing_support::TempDir dir_{"r62-hud-actions"};
};

TEST_F(HudActionsTest, AnActionPressesTheFirstButtonThatCanBePressed) {
  auto& pause = engine().createObject("Pause");
  auto& resume = engine().createObject("Resume");
  int paused = 0, resumed = 0;
  pause.addComponent<engine::Button>().onClick.subscribe([&] { ++paused; });
  resume.addComponent<engine::Button>().onClick.subscribe([&] { ++resumed; });
  const auto hud = app::HudActions::load(write(R"({"pause": ["Pause", "Resume"]})"));
  engine::ActionState a;
  a.pressed.insert("pause");
  // An action the map does not list has to be passed over without an error.
  a.pressed.insert("unmapped");
  hud.apply(engine(), a);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 0);
  // With Pause inactive, the same action falls through to the next button of its list.
  pause.setActive(false);
  hud.apply(engine(), a);
  EXPECT_EQ(resumed, 1);
  hud.apply(engine(), engine::ActionState{});  // held, not pressed again: nothing
  EXPECT_EQ(paused + resumed, 2);
}

TEST_F(HudActionsTest, ABadFileNamesItsPlace) {
  EXPECT_THROW(app::HudActions::load(write(R"({"pause": []})")), engine::ContentError);
  try {
    app::HudActions::load(write(R"({"pause": [3]})"));
    FAIL();
  } catch (const engine::ContentError& e) {
    // The place is a path into the JSON: element 0 of the list under "pause".
    EXPECT_EQ(e.place(), "/pause/0");
  }
}

TEST_F(HudActionsTest, EveryShippedButtonExistsInTheGameplayScene) {
  const std::filesystem::path content = std::filesystem::path(R62_SOURCE_DIR) / "content";
  const auto hud = app::HudActions::load(content / "input" / "hud-actions.json");
  // The scenes have to be registered before one can be loaded by number.
  game::registerGameScenes(engine(), game::loadGameContent(content));
  engine().scenes().load(2);
  frames(2);
  for (const char* action : {"pause", "engine", "cruise", "seatbelt", "horn", "radio", "doors"}) {
    const auto* list = hud.buttonsOf(action);
    ASSERT_NE(list, nullptr) << action;
    for (const auto& path : *list) {
      auto* o = engine().findAny(path);
      ASSERT_NE(o, nullptr) << path;
      EXPECT_NE(o->getComponent<engine::Button>(), nullptr) << path;
    }
  }
}

}  // namespace
