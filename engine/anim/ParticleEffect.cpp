/*
 * Works out an effect's phase by comparing the clock with stored start and stop times, with no
 * work per frame. Emission lasts until emissionEnd(), and playing() adds the particle lifetime to
 * that: started at 10 with duration 1 and lifetime 0.5, it emits until 11 and plays until 11.5.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <limits>

#include "engine/anim/AnimationTime.h"

namespace engine {

double ParticleEffect::now() const {
  return animationNow(*this, timeKind);
}

void ParticleEffect::play() {
  if (!activeAndEnabled() || emitting()) return;
  started_ = true;
  stopped_ = false;
  startedAt_ = now();
}

void ParticleEffect::stop(bool clear) {
  if (!started_) return;
  if (clear) {
    started_ = false;
    return;
  }
  // Once emission is over, a later stoppedAt_ would move its end forward and bring back particles
  // that had already gone.
  if (!emitting()) return;
  stopped_ = true;
  stoppedAt_ = now();
}

double ParticleEffect::emissionEnd() const {
  if (stopped_) return stoppedAt_;
  if (loop) return std::numeric_limits<double>::infinity();
  return startedAt_ + std::max(duration, 0.0);
}

bool ParticleEffect::emitting() const {
  return started_ && now() < emissionEnd();
}

bool ParticleEffect::playing() const {
  return started_ && now() < emissionEnd() + std::max(particleLifetime, 0.0);
}

double ParticleEffect::time() const {
  return playing() ? now() - startedAt_ : 0.0;
}

void ParticleEffect::onEnable() {
  if (playOnEnable) play();
}

void ParticleEffect::onDisable() {
  stop(true);
}

}  // namespace engine
