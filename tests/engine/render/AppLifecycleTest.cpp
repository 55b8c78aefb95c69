/*
 * Checks how losing and regaining window focus changes the app state, notifies subscribers and
 * drives the clock's time scale. Each test moves the focus through AppLifecycle and reads the
 * scale back. The fixture records every state change it is told of in changes.
 */
#include "engine/render/AppLifecycle.h"
#include "support/EngineFixture.h"

namespace {

using engine::AppState;

class AppLifecycleTest : public testing_support::EngineTest {
 protected:
  AppLifecycleTest() {
    app().onAppStateChanged.subscribe([this](AppState s) { changes.push_back(s); });
  }
  engine::AppLifecycle& app() { return engine().service<engine::AppLifecycle>(); }
  float scale() { return engine().clock().timeScale(); }
  std::vector<AppState> changes;
};

TEST_F(AppLifecycleTest, FocusChangesNotifyOncePerChangeAndPauseTheClock) {
  engine().clock().setTimeScale(0.5f);
  app().focusLost();
  app().focusLost();  // the window manager may say it twice
  EXPECT_EQ(app().state(), AppState::Background);
  EXPECT_EQ(scale(), 0);
  const double gameTime = engine().clock().gameTime();
  frames(10);
  EXPECT_EQ(engine().clock().gameTime(), gameTime);
  app().focusGained();
  app().focusGained();
  // The scale from before the focus loss comes back, not a plain 1.
  EXPECT_EQ(scale(), 0.5f);
  EXPECT_EQ(changes, (std::vector{AppState::Background, AppState::Foreground}));
}

TEST_F(AppLifecycleTest, AGamePausedBeforeFocusLossStaysPaused) {
  engine().clock().setTimeScale(0);  // the pause panel is open
  app().focusLost();
  app().focusGained();
  // The scale remembered at focus loss was already 0, so regaining focus must not start the game.
  EXPECT_EQ(scale(), 0);
}

TEST_F(AppLifecycleTest, AScaleSetWhileInTheBackgroundIsKept) {
  app().focusLost();
  engine().clock().setTimeScale(2);
  app().focusGained();
  // The scale was 1 before focus was lost. Restoring that would overwrite the newer choice of 2.
  EXPECT_EQ(scale(), 2);
}

TEST_F(AppLifecycleTest, PausingCanBeSwitchedOff) {
  app().pauseOnFocusLoss = false;
  app().focusLost();
  EXPECT_EQ(scale(), 1);
  // Switching off the pause leaves the notification in place.
  EXPECT_EQ(changes, (std::vector{AppState::Background}));
  app().focusGained();
  EXPECT_EQ(scale(), 1);
}

}  // namespace
