#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "route62";
  int width = 1280;
  int height = 720;
  // Desktop fullscreen: a borderless window over the whole monitor, whose mode is never changed.
  bool fullscreen = false;
  bool vsync = true;
};

enum class VsyncMode { Off, On, Adaptive };

// An SDL2 window with an OpenGL 3.3 core context. Opening it initialises SDL's video and game
// controller parts; closing it shuts them down again.
class Window {
 public:
  // Null with `error` set when there is no display or no suitable GL context. Without a display
  // the error says so plainly; SDL_VIDEODRIVER=offscreen renders with no display at all.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  SDL_Window* sdl() const { return window_; }
  // Size of the GL drawing surface in pixels.
  int width() const;
  int height() const;
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // Adaptive where the driver has it, else plain vsync, else none.
  VsyncMode setVsync(bool on);
  VsyncMode vsync() const { return vsync_; }
  void swap();
  // "llvmpipe (...)" and the like, for the log.
  std::string rendererName() const;

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  VsyncMode vsync_ = VsyncMode::Off;
};

}  // namespace engine
