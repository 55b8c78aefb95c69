#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/ActionState.h"
#include "engine/render/Bindings.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Window.h"

namespace app {

struct DesktopOptions {
  engine::WindowOptions window;  // --size WxH, --fullscreen / --windowed
  // --screenshot FILE --frames N: run N frames of 1/60 s, save the last as a PNG and exit.
  std::optional<std::filesystem::path> screenshot;
  int frames = 1;
  // Frame cap on top of vsync; 0 runs uncapped.
  double maxFps = 240;
  std::filesystem::path contentDir = "content";
  std::filesystem::path configDir = engine::configDirectory();
  bool pauseOnFocusLoss = true;
  // Called every frame, before the engine's frame, with what the player asks for.
  std::function<void(const engine::ActionState&)> onActions;
  // Called every frame after the 3D view and the interface are drawn, for anything on top.
  std::function<void(engine::Overlay2D&)> drawOverlay;
};

// Exit codes of the desktop face beyond 0.
inline constexpr int kNoDisplayExit = 4;      // no display or no GL 3.3: run headless instead
inline constexpr int kDesktopFailedExit = 5;  // shaders, content or the screenshot file failed

// "1280x720" -> {1280, 720}; nullopt unless both are whole numbers from 1 to 16384.
std::optional<std::pair<int, int>> parseWindowSize(std::string_view text);

// Runs the engine in a window until it is closed (or the screenshot is taken). Problems go to
// `err` as one clear line each.
int runDesktop(engine::Engine& engine, const DesktopOptions& options, std::ostream& err);

}  // namespace app
