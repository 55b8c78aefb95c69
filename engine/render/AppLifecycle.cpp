#include "engine/render/AppLifecycle.h"

#include "engine/core/Engine.h"

namespace engine {

void AppLifecycle::focusLost() {
  if (state_ == AppState::Background) return;
  state_ = AppState::Background;
  if (pauseOnFocusLoss) {
    savedTimeScale_ = engine_->clock().timeScale();
    engine_->clock().setTimeScale(0);
    pausedByUs_ = true;
  }
  onAppStateChanged.invoke(AppState::Background);
}

void AppLifecycle::focusGained() {
  if (state_ == AppState::Foreground) return;
  state_ = AppState::Foreground;
  // Someone who set another scale while we were away (a pause panel, a service) wins.
  if (pausedByUs_ && engine_->clock().timeScale() == 0)
    engine_->clock().setTimeScale(savedTimeScale_);
  pausedByUs_ = false;
  onAppStateChanged.invoke(AppState::Foreground);
}

}  // namespace engine
