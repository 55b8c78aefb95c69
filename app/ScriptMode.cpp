/*
 * Runs a script in three steps: the file is read within the size limit, a fresh runner is filled
 * with commands, and the parsed text is run on the engine. A read failure is printed to `out`, not
 * thrown, and ends the run as kInvalid before a runner is made.
 */
#include "app/ScriptMode.h"

#include <string>

#include "app/script/AudioProbes.h"
#include "app/script/BuiltinCommands.h"
#include "app/script/CameraProbes.h"
#include "app/script/DeviceCommands.h"
#include "app/script/DrivingCommands.h"
#include "app/script/GuidanceProbes.h"
#include "app/script/InputCommands.h"
#include "app/script/MenuProbes.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "app/script/UiCommands.h"
#include "engine/core/ReadFile.h"

namespace app {

void addHeadlessCommands(ScriptRunner& runner) {
  addBuiltinCommands(runner);
  addUiCommands(runner);
  addDrivingCommands(runner);
  addAudioProbes(runner);
  addMenuProbes(runner);
  addGuidanceProbes(runner);
  addCameraProbes(runner);
  addDeviceCommands(runner);
  addInputCommands(runner);
  // Headless there is no screen to click on or to photograph.
  runner.addUnavailable("click", "click WIDGET", "needs the desktop face (--desktop)");
  runner.addUnavailable("screenshot", "screenshot FILE", "needs the desktop face (--desktop)");
}

int runScriptFile(const std::filesystem::path& file, engine::Engine& engine, std::ostream& out,
                  const std::function<void(ScriptRunner&)>& face) {
  std::string text;
  try {
    text = engine::readFileWhole(file, kScriptFileLimit);
  } catch (const engine::FileReadError& e) {
    out << file.string() << ": the script " << e.problem() << "\n";
    return ScriptRunner::kInvalid;
  }
  ScriptRunner runner;
  addHeadlessCommands(runner);
  // The face goes last, so it finds `click` and `screenshot` already registered as unavailable;
  // with an empty function they stay that way.
  if (face) face(runner);
  return runner.run(parseScript(text), file.string(), engine, out);
}

}  // namespace app
