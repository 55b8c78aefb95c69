/*
 * Builds the awaiters that sequences suspend on. A timed wait fixes its deadline when the function
 * is called, not when it is awaited: at game time 10, waitSeconds(2) ends at 12. The sinceFrame of
 * 0 is a placeholder that WaitAwaiter replaces with the current frame on suspending.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Engine.h"

namespace engine {
namespace detail {

uint64_t currentFrame() {
  return Engine::current().clock().frameCount();
}

double currentTime(TimeKind kind) {
  const GameClock& c = Engine::current().clock();
  return kind == TimeKind::Game ? c.gameTime() : c.realTime();
}

}  // namespace detail

detail::WaitAwaiter waitSeconds(double seconds) {
  return {SequenceWait{SequenceWait::Kind::GameTime, detail::currentTime(TimeKind::Game) + seconds,
                       nullptr, 0}};
}

detail::WaitAwaiter waitRealSeconds(double seconds) {
  return {SequenceWait{SequenceWait::Kind::RealTime, detail::currentTime(TimeKind::Real) + seconds,
                       nullptr, 0}};
}

detail::WaitAwaiter nextFrame() {
  return {SequenceWait{SequenceWait::Kind::Frame, 0, nullptr, 0}};
}

detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {SequenceWait{SequenceWait::Kind::Condition, 0, std::move(condition), 0}};
}

}  // namespace engine
