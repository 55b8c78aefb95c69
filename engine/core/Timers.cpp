/*
 * Calls functions once or repeatedly when game or real time reaches their due time. Cancelling
 * only marks an entry, and fireDue() erases marked entries after its loop, so callbacks may cancel
 * timers, themselves included, while the loop runs. Due timers fire in the order they were
 * created, not by due time.
 */
#include "engine/core/Timers.h"

#include <algorithm>

#include "engine/core/GameClock.h"

namespace engine {

double Timers::now(TimeKind kind) const {
  return kind == TimeKind::Game ? clock_->gameTime() : clock_->realTime();
}

TimerId Timers::after(const void* owner, std::string name, double delay, std::function<void()> fn,
                      TimeKind kind) {
  entries_.push_back(
      Entry{nextId_, owner, std::move(name), now(kind) + delay, 0, kind, std::move(fn)});
  return nextId_++;
}

TimerId Timers::every(const void* owner, std::string name, double delay, double interval,
                      std::function<void()> fn, TimeKind kind) {
  entries_.push_back(
      Entry{nextId_, owner, std::move(name), now(kind) + delay, interval, kind, std::move(fn)});
  return nextId_++;
}

void Timers::cancel(TimerId id) {
  for (auto& e : entries_)
    if (e.id == id) e.cancelled = true;
}

void Timers::cancel(const void* owner, const std::string& name) {
  for (auto& e : entries_)
    if (e.owner == owner && e.name == name) e.cancelled = true;
}

void Timers::cancelAll(const void* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.cancelled = true;
}

bool Timers::pending(TimerId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == id && !e.cancelled; });
}

bool Timers::pending(const void* owner, const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.owner == owner && e.name == name && !e.cancelled;
  });
}

size_t Timers::count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

void Timers::fireDue() {
  // Timers added by a callback get ids from here on and wait for the next call, even with a delay
  // of 0.
  const TimerId last = nextId_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id >= last) break;
    Entry& e = entries_[i];
    if (e.cancelled || now(e.kind) < e.due) continue;
    if (e.interval > 0) {
      // Counts from the due time, not from now, so lateness does not add up. With interval 2 and
      // due 10, a call at 15 fires once and sets 12, and the next call fires again to catch up.
      e.due += e.interval;
    } else {
      // Marked before the call, so pending() is already false inside a single-shot timer's own
      // callback.
      e.cancelled = true;
    }
    auto fn = e.fn;  // the call may add entries, moving the vector
    fn();
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

void Timers::clear() {
  entries_.clear();
}

}  // namespace engine
