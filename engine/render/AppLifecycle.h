#pragma once

#include "engine/core/Event.h"

namespace engine {

class Engine;

enum class AppState { Foreground, Background };

// Whether the player is looking at the game: the desktop turns window focus into these
// notifications, so services (open ads, analytics) react as they would to an app going to the
// background and back. Optionally pauses the game clock while in the background.
class AppLifecycle {
 public:
  explicit AppLifecycle(Engine& engine) : engine_(&engine) {}

  AppState state() const { return state_; }
  // Raised once per change of state, never for a repeated notification.
  Event<AppState> onAppStateChanged;

  // On by default: the game clock stands still while the window is in the background.
  bool pauseOnFocusLoss = true;

  void focusLost();
  void focusGained();
  // Called while the state goes to the background by whoever opened a pause of its own (the
  // game's pause panel): coming back then leaves the clock stopped for the player to resume.
  void keepPausedOnReturn() { pausedByUs_ = false; }

 private:
  Engine* engine_;
  AppState state_ = AppState::Foreground;
  float savedTimeScale_ = 1;
  bool pausedByUs_ = false;
};

}  // namespace engine
