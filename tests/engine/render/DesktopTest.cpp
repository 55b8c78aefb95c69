/*
 * Runs the whole desktop loop for a few frames and checks what comes out: the exit code, the error
 * text, the log, the saved picture and the state of the engine's services. A test fills in the
 * shared options first, then calls run(). To act while the loop is going it uses the onActions
 * callback, picking its moment by the clock's frame count; what it pushes or requests there takes
 * effect before the run ends. The window size parser is tested apart, with no engine.
 */
#include "app/Desktop.h"
#include "app/SkyLook.h"

#include <fstream>
#include <sstream>

#include "engine/core/DisplayRequest.h"
#include "engine/core/Screen.h"
#include "engine/render/AppLifecycle.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/TestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlBindings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The desktop loop end to end, through SDL's offscreen driver.
class DesktopTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // Both drivers must be named before the loop starts SDL, which reads these variables when it
    // initialises.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    options.window = {.title = "test", .width = 320, .height = 240};
    options.contentDir = ROUTE62_CONTENT_DIR;
    options.configDir = dir_.path();
    options.screenshot = dir_ / "shot.png";
    // The run ends by itself after this many frames. A test that acts early and checks late needs
    // enough frames left for its event to be handled.
    options.frames = 4;
  }
  int run() { return app::runDesktop(engine(), options, err); }

  app::DesktopOptions options;
  std::ostringstream err;
  // The config directory and the screenshot both live here, so a test can plant a bindings file
  // before the run or read the saved one after it.
  testing_support::TempDir dir_{"route62-desktop"};
};

TEST_F(DesktopTest, ScreenshotSavesTheRenderedFrameAndExits) {
  render_test::buildTestScene(engine());
  int actions = 0;
  options.onActions = [&](const engine::ActionState&) { ++actions; };
  // Overlay coordinates run up from the bottom-left, so this square covers x 300 to 320 and the
  // lowest 20 pixels of the 240 pixel high window.
  options.drawOverlay = [](engine::Overlay2D& o) { o.rect({300, 0, 20, 20}, {1, 0, 1, 1}); };
  ASSERT_EQ(run(), 0) << err.str();
  // The callback runs once a frame, so four frames give four calls.
  EXPECT_EQ(actions, 4);
  EXPECT_EQ(engine().clock().frameCount(), 4u);
  EXPECT_EQ(err.str(), "");

  const auto image = engine::readPng(*options.screenshot);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 320);
  ASSERT_EQ(image->height, 240);
  EXPECT_EQ(engine().service<engine::Screen>().width(), 320);
  engine::RenderSettings look;
  app::loadSkyLook(options.contentDir / "sky.json", look);
  // Row 2 is near the top of the picture, where only sky shows; its colour must lie between the
  // two colours loaded from the same sky file.
  EXPECT_TRUE(render_test::skyBetween(image->pixel(10, 2), look.sky, look.zenith));
  const uint8_t* roof = render_test::pixelUnder(*image, render_test::kBusRoof);
  EXPECT_GT(roof[0], 150);
  EXPECT_LT(roof[2], 80);
  // Picture rows run down from the top: row 230 is 10 pixels above the bottom edge, in the middle
  // of the overlay's square.
  const uint8_t* corner = image->pixel(310, 230);  // the overlay's square, bottom right
  EXPECT_EQ(corner[0], 255);
  EXPECT_EQ(corner[1], 0);
  EXPECT_EQ(corner[2], 255);
  EXPECT_TRUE(log().mentions("Renderer: llvmpipe"));
}

TEST_F(DesktopTest, WithoutADisplayItSaysSo) {
  // The fixture's offscreen driver has to go too, or SDL would start without any display.
  unsetenv("SDL_VIDEODRIVER");
  const char* display = std::getenv("DISPLAY");
  // The value is copied because the pointer from getenv may not outlive the unsetenv below;
  // afterwards the pointer only tells whether the variable was set.
  const std::string savedDisplay = display != nullptr ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_EQ(run(), app::kNoDisplayExit);
  EXPECT_TRUE(err.str().starts_with("route62: no display")) << err.str();
  EXPECT_FALSE(fs::exists(*options.screenshot));
  if (display != nullptr) setenv("DISPLAY", savedDisplay.c_str(), 1);
}

TEST_F(DesktopTest, ABrokenBindingsFileIsReportedAndPlayGoesOn) {
  std::ofstream(dir_ / "bindings.json") << R"({"keys": {"horn": ["Hornkey"]}})";
  ASSERT_EQ(run(), 0);
  // The message gives the file, the path to the bad entry (the first key listed for horn) and what
  // is used instead. The exit code stays 0.
  const std::string expected = "route62: " + (dir_ / "bindings.json").string() +
                               ": keys.horn[0]: unknown key \"Hornkey\"; using the default "
                               "bindings\n";
  EXPECT_EQ(err.str(), expected);
}

TEST_F(DesktopTest, LosingFocusPausesTheGameAndTellsListeners) {
  // Focus is lost on frame 1 and regained on frame 3. The frame count goes on rising while the
  // time scale is 0, otherwise the callback could not reach frame 3 to bring the focus back.
  std::vector<engine::AppState> states;
  engine().service<engine::AppLifecycle>().onAppStateChanged.subscribe(
      [&](engine::AppState s) { states.push_back(s); });
  // Starts at a value no pause gives, so a run that never reaches frame 3 cannot pass for a paused
  // one.
  float scaleWhileAway = -1;
  options.frames = 6;
  options.onActions = [&](const engine::ActionState&) {
    const auto frame = engine().clock().frameCount();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    if (frame == 1) e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    if (frame == 3) {
      // Read before the focus event is pushed, while the game is still paused.
      scaleWhileAway = engine().clock().timeScale();
      e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    }
    if (frame == 1 || frame == 3) SDL_PushEvent(&e);
  };
  ASSERT_EQ(run(), 0) << err.str();
  EXPECT_EQ(scaleWhileAway, 0);
  EXPECT_EQ(engine().clock().timeScale(), 1);
  EXPECT_EQ(states, (std::vector{engine::AppState::Background, engine::AppState::Foreground}));
}

TEST_F(DesktopTest, TheInterfaceIsDrawnAndTheMouseClicksItsButtons) {
  // A green button in the bottom-left corner of the screen.
  auto& o = engine().createObject("Horn");
  auto& rect = o.addComponent<engine::RectTransform>();
  // With anchor and pivot both at the corner, the button spans x 0 to 60 and y 0 to 40 from the
  // bottom-left.
  rect.anchorAt({0, 0});
  rect.pivot = {0, 0};
  rect.sizeDelta = {60, 40};
  o.addComponent<engine::Image>().color = {0, 1, 0, 1};
  int clicks = 0;
  o.addComponent<engine::Button>().onClick.subscribe([&] { ++clicks; });
  options.onActions = [&](const engine::ActionState&) {
    // Without this guard the button would be clicked again on later frames and the count would not
    // be 1.
    if (engine().clock().frameCount() != 1) return;
    // A click takes a press and a release over the same button; both are queued in one frame, in
    // that order.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 30;   // window coordinates run from the top-left:
      e.button.y = 220;  // 20 pixels above the bottom edge
      SDL_PushEvent(&e);
    }
  };
  ASSERT_EQ(run(), 0) << err.str();
  EXPECT_EQ(clicks, 1);
  const auto image = engine::readPng(*options.screenshot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixel(30, 220)[1], 255);
  EXPECT_EQ(image->pixel(30, 220)[0], 0);
}

TEST_F(DesktopTest, AResizedWindowResizesTheScreenAndTheFrame) {
  options.onActions = [&](const engine::ActionState&) {
    // The loop owns the window, so the test reaches it through the GL context that is current
    // during the callback.
    if (engine().clock().frameCount() == 1) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 200, 150);
  };
  ASSERT_EQ(run(), 0) << err.str();
  EXPECT_EQ(engine().service<engine::Screen>().width(), 200);
  EXPECT_EQ(engine().service<engine::Screen>().height(), 150);
  const auto image = engine::readPng(*options.screenshot);
  ASSERT_TRUE(image);
  // The saved picture has the new size, so it is taken from a frame drawn after the resize, not
  // from buffers of the starting 320 x 240.
  EXPECT_EQ(image->width, 200);
  EXPECT_EQ(image->height, 150);
}

TEST_F(DesktopTest, AnUnwritableScreenshotFails) {
  // The parent directory is never created, so the file cannot be opened. The loop itself has no
  // trouble; the exit code comes from the failed save alone.
  options.screenshot = dir_ / "missing-dir" / "shot.png";
  EXPECT_EQ(run(), app::kDesktopFailedExit);
  EXPECT_TRUE(err.str().starts_with("route62: screenshot not saved: cannot write")) << err.str();
}

TEST(WindowSizeTest, ParsesWidthByHeight) {
  EXPECT_EQ(app::parseWindowSize("1280x720"), (std::pair{1280, 720}));
  EXPECT_EQ(app::parseWindowSize("1x16384"), (std::pair{1, 16384}));
  // The whole text must match: a missing side, a sign, a fraction, a third number or a leading
  // space is refused. So are zero and 20000, which are well formed but out of range, while 16384
  // still passes.
  for (const char* bad : {"", "1280", "1280x", "x720", "0x720", "1280x-1", "12.5x720", "1280x720x3",
                          "20000x10", " 1280x720"})
    EXPECT_EQ(app::parseWindowSize(bad), std::nullopt) << bad;
}

}  // namespace

namespace {

// The settings panel's window choice reaches the open window at once, and the screen follows.
TEST_F(DesktopTest, ADisplayChangeIsAppliedAtOnce) {
  options.onActions = [&](const engine::ActionState&) {
    if (engine().clock().frameCount() == 1)
      engine().service<engine::DisplayRequest>().set(
          {.fullscreen = false, .width = 400, .height = 300, .vsync = false});
  };
  ASSERT_EQ(run(), 0) << err.str();
  EXPECT_EQ(engine().service<engine::Screen>().width(), 400);
  EXPECT_EQ(engine().service<engine::Screen>().height(), 300);
  EXPECT_TRUE(log().mentions("Display: windowed 400x300, vsync off"));
}

// A key pressed while the controls panel waits is bound, saved to the player's file, and drives
// nothing until it is let go (the J held here never sounds the horn it now belongs to).
TEST_F(DesktopTest, AKeyPressedForARemapIsBoundSavedAndSwallowed) {
  // Gathers over the whole run, so a horn sounding on even one frame is remembered.
  bool hornHeld = false;
  options.onActions = [&](const engine::ActionState& a) {
    hornHeld = hornHeld || a.horn || a.isHeld("horn");
    if (engine().clock().frameCount() != 1) return;
    // The capture must be waiting before the key event is handled, or J would count as ordinary
    // input. No key-up follows, so J stays down to the end of the run.
    engine().service<engine::ControlBindings>().beginCapture("horn", engine::InputDevice::Keyboard);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_J;
    SDL_PushEvent(&e);
  };
  ASSERT_EQ(run(), 0) << err.str();
  EXPECT_EQ(
      engine().service<engine::ControlBindings>().glyph("horn", engine::InputDevice::Keyboard),
      "J");
  EXPECT_FALSE(hornHeld);
  std::ifstream file(dir_ / "bindings.json");
  const std::string saved((std::istreambuf_iterator<char>(file)), {});
  // The raw string holds real line breaks and indents, so this also fixes how the saved file is
  // laid out.
  EXPECT_NE(saved.find(R"("horn": [
      "J"
    ])"),
            std::string::npos)
      << saved;
}

}  // namespace
