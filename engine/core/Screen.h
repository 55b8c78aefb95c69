#pragma once

namespace engine {

class Engine;

// The size of the drawing surface in pixels (the window on the desktop, a fixed size headless).
class Screen {
 public:
  explicit Screen(Engine& /*engine*/) {}
  int width() const { return width_; }
  int height() const { return height_; }
  float aspect() const {
    return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
  }
  void resize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }

 private:
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace engine
