#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "app/DesktopFace.h"
#include "engine/core/Engine.h"
#include "engine/render/ActionState.h"
#include "engine/render/Bindings.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Window.h"

namespace engine {
class SceneRenderer;
}  // namespace engine

namespace app {

struct DesktopOptions {
  engine::WindowOptions window;  // --size WxH, --fullscreen / --windowed
  // --screenshot FILE --frames N: run N frames of 1/60 s, save the last as a PNG and exit.
  std::optional<std::filesystem::path> screenshot;
  int frames = 1;
  // Frame cap on top of vsync; 0 runs uncapped.
  double maxFps = 240;
  std::filesystem::path contentDir = "content";
  // --shadows NAME: a shadow quality of content/graphics.json instead of its default.
  std::optional<std::string> shadows;
  std::filesystem::path configDir = engine::configDirectory();
  bool pauseOnFocusLoss = true;
  // Called every frame, before the engine's frame, with what the player asks for.
  std::function<void(const engine::ActionState&)> onActions;
  // Called every frame after the 3D view and the interface are drawn, for anything on top.
  std::function<void(engine::Overlay2D&)> drawOverlay;
};

// "1280x720" -> {1280, 720}; nullopt unless both are whole numbers from 1 to 16384.
std::optional<std::pair<int, int>> parseWindowSize(std::string_view text);

// Runs the engine in a window until it is closed (or the screenshot is taken). Problems go to
// `err` as one clear line each.
int runDesktop(engine::Engine& engine, const DesktopOptions& options, std::ostream& err);

// An open desktop face that its caller runs frame by frame (a script, a benchmark).
class DesktopSession {
 public:
  virtual ~DesktopSession() = default;
  // One frame of `seconds`: SDL's events, the input, the engine's frame with the drawing, the
  // swap. No frame cap.
  virtual void frame(float seconds) = 0;
  // Draws the current state once more (no time passes) and saves it as a PNG; false with
  // `error` set when the file cannot be written.
  virtual bool saveScreenshot(const std::filesystem::path& file, std::string& error) = 0;
  // Puts a left mouse button press (or release) at a point in drawing pixels from the
  // bottom-left into SDL's event queue, as a player's mouse would; the next frame reads it.
  virtual void pushMouseButton(engine::Vec2 point, bool down) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Benchmarks: the 3D view's renderer.
  virtual const engine::SceneRenderer& sceneRenderer() const = 0;
  // Benchmarks: while on, every drawing finishes the GL work before and after the interface
  // (the HUD, the minimap, the panels) and adds the time between to interfaceSeconds(). The
  // finishes keep the interface from overlapping the world's rasterising, so frames are slower.
  virtual void timeInterface(bool on) = 0;
  virtual double interfaceSeconds() const = 0;
};

// Opens the desktop face as runDesktop does, then hands it to `drive` instead of running the
// loop, and returns what `drive` returns (or runDesktop's exit codes when it cannot open).
int driveDesktop(engine::Engine& engine, const DesktopOptions& options, std::ostream& err,
                 const std::function<int(DesktopSession&)>& drive);

}  // namespace app
