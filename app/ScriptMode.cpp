#include "app/ScriptMode.h"

#include <fstream>
#include <sstream>

#include "app/script/AudioProbes.h"
#include "app/script/BuiltinCommands.h"
#include "app/script/DeviceCommands.h"
#include "app/script/DrivingCommands.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "app/script/UiCommands.h"

namespace app {

void addHeadlessCommands(ScriptRunner& runner) {
  addBuiltinCommands(runner);
  addUiCommands(runner);
  addDrivingCommands(runner);
  addAudioProbes(runner);
  addDeviceCommands(runner);
  // Headless there is no screen to click on or to photograph.
  runner.addUnavailable("click", "click WIDGET", "needs the desktop face (--desktop)");
  runner.addUnavailable("screenshot", "screenshot FILE", "needs the desktop face (--desktop)");
}

int runScriptFile(const std::filesystem::path& file, engine::Engine& engine, std::ostream& out,
                  const std::function<void(ScriptRunner&)>& face) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out << file.string() << ": cannot read the script\n";
    return ScriptRunner::kInvalid;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ScriptRunner runner;
  addHeadlessCommands(runner);
  if (face) face(runner);
  return runner.run(parseScript(text.str()), file.string(), engine, out);
}

}  // namespace app
