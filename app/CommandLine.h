#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What the command line asked for.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool resetDamagedStore = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> contentDir;
  std::optional<std::filesystem::path> script;  // run this script headless
  std::optional<uint64_t> seed;
  int frames = 600;  // length of the headless run, or of a --screenshot run
  bool fullscreen = false;
  std::optional<std::pair<int, int>> size;  // --size WxH
  std::optional<std::filesystem::path> screenshot;
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the command line is valid
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
