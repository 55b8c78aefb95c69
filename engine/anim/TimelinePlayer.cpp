/*
 * Keeps a timeline's position as the seconds banked in played_ plus, while running, the clock
 * since since_. Paused at 2 and resumed at clock 30, it stands at 3.5 when the clock reads 31.5.
 * Queries report the end as soon as the clock passes it, while the stored state changes in
 * lateStep().
 */
#include "engine/anim/TimelinePlayer.h"

#include "engine/anim/AnimationTime.h"

namespace engine {

double TimelinePlayer::now() const {
  return animationNow(*this, timeKind);
}

void TimelinePlayer::play() {
  if (!activeAndEnabled() || state_ == TimelineState::Playing) return;
  if (state_ == TimelineState::Stopped) played_ = 0;
  since_ = now();
  state_ = TimelineState::Playing;
}

void TimelinePlayer::pause() {
  if (state_ != TimelineState::Playing) return;
  // Must be read while state_ is still Playing, or time() would return the old played_.
  played_ = time();
  state_ = TimelineState::Paused;
}

void TimelinePlayer::stop() {
  state_ = TimelineState::Stopped;
  played_ = 0;
}

bool TimelinePlayer::reachedEnd() const {
  return state_ == TimelineState::Playing && played_ + (now() - since_) >= duration;
}

TimelineState TimelinePlayer::state() const {
  return reachedEnd() ? TimelineState::Stopped : state_;
}

double TimelinePlayer::time() const {
  switch (state_) {
    case TimelineState::Playing:
      return reachedEnd() ? 0.0 : played_ + (now() - since_);
    case TimelineState::Paused:
      return played_;
    case TimelineState::Stopped:
      break;
  }
  return 0.0;
}

void TimelinePlayer::onEnable() {
  if (playOnEnable) {
    stop();
    play();
  }
}

void TimelinePlayer::onDisable() {
  stop();
}

void TimelinePlayer::lateStep() {
  if (!reachedEnd()) return;
  // Stopped before the event, so a listener may call play() and start over from 0.
  stop();
  finished.invoke();
}

}  // namespace engine
