#include "app/DesktopFace.h"

#include <iostream>
#include <tuple>

#include "app/Desktop.h"
#include "app/DesktopControls.h"
#include "app/DesktopScript.h"
#include "app/GameSetup.h"
#include "app/InputRoutes.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/core/DisplayRequest.h"
#include "game/presentation/SoundSettings.h"

namespace app {

int runDesktopFace(engine::Engine& engine, const DesktopStart& start, std::ostream& err) {
  const CommandLine& options = start.options;
  // Sound goes in before the first scene: sources may start as it loads.
  engine::installSdlAudio(engine, start.contentDir);
  game::applyStoredVolumes(engine);
  if (!options.script) loadFirstScene(engine, options);  // a script loads its own
  DesktopOptions desktop;
  desktop.configDir = start.configDir;
  // The stored choice, unless the command line makes another for this run.
  const engine::DisplayMode& stored = engine.service<engine::DisplayRequest>().mode();
  desktop.window.fullscreen = options.windowModeGiven ? options.fullscreen : stored.fullscreen;
  desktop.window.vsync = stored.vsync;
  std::tie(desktop.window.width, desktop.window.height) =
      options.size.value_or(std::pair{stored.width, stored.height});
  desktop.screenshot = options.screenshot;
  desktop.shadows = options.shadows;
  desktop.frames = options.frames.value_or(kScreenshotFrames);
  desktop.contentDir = start.contentDir;
  if (options.script) {
    // The script is the player: it drives and clicks; keys and gamepads are not applied, and
    // the window losing focus does not pause its game.
    desktop.pauseOnFocusLoss = false;
    return driveDesktop(engine, desktop, err, [&](DesktopSession& session) {
      return runDesktopScript(*options.script, engine, session, std::cout);
    });
  }
  desktop.onActions = [&engine](const engine::ActionState& a) {
    applyDrivingActions(engine, a);
    applyInterfaceActions(engine, a);
  };
  return runDesktop(engine, desktop, err);
}

}  // namespace app

// Found by name when the game loads the module; C linkage keeps the name plain.
extern "C" __attribute__((visibility("default"))) int route62_desktop_face(
    engine::Engine& engine, const app::DesktopStart& start, std::ostream& err) {
  return app::runDesktopFace(engine, start, err);
}
