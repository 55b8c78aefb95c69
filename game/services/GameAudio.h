#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace game {

// The switch that holds all game audio while full-screen content covers the game. The sound
// layer listens through onChange; the state is kept either way.
class GameAudio {
 public:
  explicit GameAudio(engine::Engine& /*engine*/) {}
  void pauseAll() { set(true); }
  void resumeAll() { set(false); }
  bool paused() const { return paused_; }
  std::function<void(bool paused)> onChange;

 private:
  void set(bool paused) {
    paused_ = paused;
    if (onChange) onChange(paused);
  }
  bool paused_ = false;
};

}  // namespace game
