#include "app/ScriptMode.h"

#include <fstream>
#include <sstream>

#include "app/script/BuiltinCommands.h"
#include "app/script/DrivingCommands.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "app/script/UiCommands.h"

namespace app {

int runScriptFile(const std::filesystem::path& file, engine::Engine& engine, std::ostream& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out << file.string() << ": cannot read the script\n";
    return ScriptRunner::kInvalid;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ScriptRunner runner;
  addBuiltinCommands(runner);
  addUiCommands(runner);
  addDrivingCommands(runner);
  return runner.run(parseScript(text.str()), file.string(), engine, out);
}

}  // namespace app
