#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {
class ModeTable;
}

namespace app {

inline constexpr int kScreenshotFrames = 600;

// What the command line asked for.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool resetDamagedStore = false;
  bool verbose = false;  // --verbose: the debug log on the terminal too
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> contentDir;
  std::optional<std::filesystem::path> script;  // run this script (headless unless `desktop`)
  bool desktop = false;                         // --desktop: run the script in the window
  std::optional<uint64_t> seed;
  // --frames N: the headless demo stops after N frames; a --screenshot run takes N frames
  // (kScreenshotFrames when not given).
  std::optional<int> frames;
  bool fullscreen = false;
  bool windowModeGiven = false;  // --fullscreen or --windowed: this run overrides the stored choice
  std::optional<std::pair<int, int>> size;  // --size WxH
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::string> shadows;  // --shadows NAME (content/graphics.json)
  // --mode M --level L: start that level at once, as the menu would (level counted from 1).
  std::optional<int> mode;
  std::optional<int> level;
  // --clock: headless and script runs start the device's clock at this UTC time.
  std::optional<std::chrono::system_clock::time_point> clock;
  // --bake-navmesh DIR: build the levels' navigation meshes into DIR and exit.
  std::optional<std::filesystem::path> bakeNavMeshes;
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the command line is valid
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();
// What is wrong with --mode and --level once the content has given the modes and their levels;
// "" when nothing.
std::string modeError(const CommandLine& options, const game::ModeTable& modes);

}  // namespace app
