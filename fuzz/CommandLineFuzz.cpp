#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/scenes/content/ModeContent.h"

// The command line: the input split at NUL bytes into arguments. Any arguments give options or
// an error, and options that parsed are checked against the modes as main() does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const game::ModeTable modes =
      game::loadModes(std::filesystem::path(R62_CONTENT_DIR) / "modes.json");
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  const app::ParseResult parsed = app::parseCommandLine(args);
  if (parsed.error.empty()) (void)app::modeError(parsed.options, modes);
  return 0;
}
