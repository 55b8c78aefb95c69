#pragma once

#include <filesystem>
#include <ostream>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace app {

// Exit codes of the desktop face beyond 0.
inline constexpr int kNoDisplayExit = 4;      // no display or no GL 3.3: run headless instead
inline constexpr int kDesktopFailedExit = 5;  // shaders, content, the screenshot file or the
                                              // desktop module itself failed

// What the desktop face starts from: the command line and the folders the game was set up with.
struct DesktopStart {
  const CommandLine& options;
  std::filesystem::path contentDir;
  std::filesystem::path configDir;
};

// The game in a window: sound, the first scene (or the script's), the window and its loop, until
// the player quits. Returns the process's exit code; kNoDisplayExit when no window can open.
int runDesktopFace(engine::Engine& engine, const DesktopStart& start, std::ostream& err);

// The desktop module's one entry (app/DesktopModule.h loads it): runDesktopFace.
using DesktopFaceEntry = int (*)(engine::Engine&, const DesktopStart&, std::ostream&);
inline constexpr const char* kDesktopFaceEntry = "route62_desktop_face";

}  // namespace app
