/*
 * Plays named clips against a clock instead of adding up frame steps: play() stores a name and a
 * start time, and progress is the clock minus that start. A clip that runs out makes isPlaying()
 * false at once, but running_ stays set until lateStep() notices, clears it and fires the event.
 * Stopping or disabling clears running_ first, so no event follows.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationTime.h"

namespace engine {

void Animation::addClip(std::string name, double length, bool loop) {
  // Read before the move on the next line, which leaves name unspecified.
  if (defaultClip_.empty()) defaultClip_ = name;
  clips_.insert_or_assign(std::move(name), Clip{std::max(length, 0.0), loop});
}

void Animation::setDefaultClip(std::string name) {
  defaultClip_ = std::move(name);
}

std::optional<double> Animation::clipLength(std::string_view name) const {
  auto it = clips_.find(name);
  if (it == clips_.end()) return std::nullopt;
  return it->second.length;
}

bool Animation::play() {
  return play(defaultClip_);
}

bool Animation::play(std::string_view name) {
  if (!activeAndEnabled()) return false;
  if (!clips_.contains(name)) {
    engine().log().warning("Animation on " + object().name() + ": no clip named \"" +
                           std::string(name) + "\"");
    return false;
  }
  current_ = std::string(name);
  startedAt_ = animationNow(*this, timeKind);
  running_ = true;
  return true;
}

void Animation::stop() {
  running_ = false;
}

const Animation::Clip* Animation::currentDef() const {
  auto it = clips_.find(current_);
  return it == clips_.end() ? nullptr : &it->second;
}

double Animation::elapsed() const {
  return animationNow(*this, timeKind) - startedAt_;
}

bool Animation::isPlaying() const {
  const Clip* c = currentDef();
  return running_ && c != nullptr && (c->loop || elapsed() < c->length);
}

bool Animation::isPlaying(std::string_view name) const {
  return current_ == name && isPlaying();
}

double Animation::time() const {
  if (!isPlaying()) return 0;
  const Clip* c = currentDef();
  // A 2 second loop at 5 seconds elapsed gives 1. The length check keeps fmod from dividing by 0,
  // which would give NaN.
  return c->loop && c->length > 0 ? std::fmod(elapsed(), c->length) : elapsed();
}

void Animation::onEnable() {
  if (playAutomatically) play();
}

void Animation::onDisable() {
  stop();
}

void Animation::lateStep() {
  if (!running_ || isPlaying()) return;
  // Cleared before the listeners run, so one that calls play() again is not undone. The name is
  // copied because such a call overwrites current_.
  running_ = false;
  const std::string clip = current_;
  finished.invoke(clip);
}

}  // namespace engine
