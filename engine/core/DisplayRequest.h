#pragma once

#include <cstdint>

namespace engine {

class Engine;

// How the player wants the window: the settings panel sets it, the desktop applies each change
// at once, headless runs keep it and ignore it (a per-engine service).
struct DisplayMode {
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool vsync = true;
  friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

class DisplayRequest {
 public:
  explicit DisplayRequest(Engine& /*engine*/) {}
  void set(const DisplayMode& mode) {
    if (mode == mode_) return;
    mode_ = mode;
    ++version_;
  }
  const DisplayMode& mode() const { return mode_; }
  // Raised by every change: the desktop applies the mode when it moves.
  uint64_t version() const { return version_; }

 private:
  DisplayMode mode_;
  uint64_t version_ = 0;
};

}  // namespace engine
