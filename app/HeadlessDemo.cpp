/*
 * Plays one level without a window and tells its course as text. Mode and level come from the
 * settings store; the splash start runs first, then the level is entered through the menu or
 * loaded directly, and a LevelPlayer plays it. Its progress calls become lines while it runs, and
 * its result becomes the closing line and the exit code.
 */
#include "app/HeadlessDemo.h"

#include <cmath>

#include "app/bot/LevelPlayer.h"
#include "app/bot/MenuPilot.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/scenes/GameplayScene.h"
#include "game/services/CSUtility.h"
#include "game/shared/SceneNumbers.h"
#include "game/state/GameConstants.h"

namespace app {

namespace {

// On leg 2 of 3 with 140.4 m left, this prints "leg 2/3 — ", what is being done and ", 140 m to
// go". Without legs the first part is dropped, without a distance the last.
void printWhere(const LevelPlayer::Progress& p, std::ostream& out) {
  if (p.legs > 0) out << "leg " << p.leg << "/" << p.legs << " — ";
  out << p.doing;
  if (p.metresToGo) out << ", " << std::lround(*p.metresToGo) << " m to go";
}

long seconds(double s) {
  return std::lround(s);
}

// The start a player makes: the splash starts the services, the consent question is answered,
// the menu comes up and its app-open ad is watched to the end. The level's rewarded videos need
// those services. The bot declines personalised ads: that answer is not stored, so the player's
// own first start still asks.
void startServices(engine::Engine& engine, float step) {
  // Seconds of game time, not of the clock: at a step of 1/30 s the loop gives up after about 600
  // frames. It then returns silently and the caller carries on.
  constexpr double kLongest = 20;
  engine.scenes().load(game::kSplashSceneNumber);
  for (double t = 0; t < kLongest; t += static_cast<double>(step)) {
    engine.frame(step);
    // Looked up anew in each frame, because the dialog is not there from the start and is gone
    // once answered.
    if (auto* no = engine.find("ConsentScreen/ConsentDialog/ConsentNo"))
      if (auto* b = no->getComponent<engine::Button>()) b->click();
    const game::CSUtility* ads = game::CSUtility::Instance();
    // An ad that is still pending counts as up, or the wait could end just before it appears.
    const bool adUp = ads != nullptr && (ads->isShowingOpenAd || ads->openAdShowPending);
    if (engine.scenes().activeNumber() == 1 && !engine.scenes().loading() && !adUp) return;
  }
}
}  // namespace

int runHeadlessDemo(engine::Engine& engine, std::optional<uint64_t> frameLimit, std::ostream& out,
                    bool throughMenu) {
  auto& store = engine::settings(engine);
  LevelPlayer::Settings settings;
  // Empty settings give mode 0 and level 0, which the line below prints as level 1.
  const int mode = store.getInt(game::GameConstants::currentMode, 0);
  int level = store.getInt(game::GameConstants::currentLevel, 0);
  if (throughMenu) level = openLevelOf(engine, mode, level);
  out << "demo: mode " << mode << ", level " << level + 1 << "\n";
  startServices(engine, settings.step);
  if (!throughMenu) {
    // This load replaces whatever scene the start-up ended in; the services it started are what
    // the level needs from it.
    engine.scenes().load(game::kGameplaySceneNumber);
  } else if (const std::string error = enterThroughMenu(engine, mode, level, settings.step);
             !error.empty()) {
    // An empty text from enterThroughMenu means the level has started; otherwise it says why not,
    // and nothing is played.
    out << "demo: " << error << std::endl;
    return 1;
  } else {
    out << "demo: started from the main menu\n";
  }
  // The limit reaches only the level player: the frames spent on the splash and the menu above run
  // without it.
  settings.frameLimit = frameLimit;
  settings.awaitReport = true;
  LevelPlayer player(engine, settings, [&out](const LevelPlayer::Progress& p) {
    out << "demo: ";
    printWhere(p, out);
    // Flushed line by line, so progress shows during the run even when the output goes to a file
    // or a pipe.
    out << std::endl;
  });
  const auto r = player.play();
  if (r.deliveries > 0)
    out << "demo: " << r.deliveries << (r.deliveries == 1 ? " trailer" : " trailers")
        << " delivered, " << r.deliveryCoins << " coins paid for them\n";
  out << "demo: ";
  switch (r.outcome) {
    case LevelPlayer::Outcome::Won:
      out << "level won in " << seconds(r.gameSeconds) << " s of game time";
      if (r.reportTotal) out << ", report total " << *r.reportTotal << " coins";
      break;
    case LevelPlayer::Outcome::Failed:
      out << "level failed after " << seconds(r.gameSeconds) << " s of game time: " << r.text;
      break;
    case LevelPlayer::Outcome::Stuck:
      out << "stuck after " << seconds(r.gameSeconds) << " s of game time: " << r.text;
      break;
    case LevelPlayer::Outcome::Stopped:
      out << "stopped after " << r.frames << " frames (" << seconds(r.gameSeconds)
          << " s of game time), ";
      printWhere(r.last, out);
      break;
  }
  out << std::endl;
  return r.outcome == LevelPlayer::Outcome::Won || r.outcome == LevelPlayer::Outcome::Stopped ? 0
                                                                                              : 1;
}

}  // namespace app
