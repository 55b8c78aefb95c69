/*
 * Drives coroutines kept as entries in start order. start() runs a new one to its first wait, and
 * resumeDue() then resumes each entry whose innermost sequence has finished waiting. Ending an
 * entry only empties its slot; compact() removes empty slots after a pass, so indexes stay valid
 * while sequences start or stop others. An entry that is executing cannot be destroyed, so stop()
 * flags it and resume() reports it as over.
 */
#include "engine/core/SequenceRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SequenceRunner::~SequenceRunner() {
  stopEverything();
}

SequenceId SequenceRunner::start(Component* owner, Sequence sequence) {
  if (!sequence.valid()) return 0;
  Entry entry{nextId_++, owner, sequence.release()};
  // The root is its own leaf until it awaits another sequence; resume() depends on this being set.
  entry.root.promise().leaf = entry.root;
  entries_.push_back(entry);
  const SequenceId id = entry.id;
  // Run up to the first wait right away; index lookups survive the vector growing meanwhile.
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
  const size_t index = static_cast<size_t>(it - entries_.begin());
  const bool keep = resume(entries_[index]);
  if (!keep) {
    // Left in place (empty) until the sequence phase compacts: an outer pass may be iterating.
    finish(entries_[index]);
    // Ids start at 1, so 0 names no entry. A sequence that failed or stopped itself during this
    // first run also gives 0.
    return 0;
  }
  return id;
}

bool SequenceRunner::resume(Entry& entry) {
  // Copied first, because the reference is no longer valid once the running sequence starts
  // another and the vector grows.
  const SequenceId id = entry.id;
  entry.executing = true;
  Sequence::Handle leaf = entry.root.promise().leaf;
  leaf.resume();
  // The vector may have grown while the sequence ran; find the entry again.
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
  Entry& e = *it;
  e.executing = false;
  // A nested sequence stores its error on the root too, so an exception anywhere inside ends the
  // whole entry and is logged here instead of reaching the caller.
  if (auto error = e.root.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& ex) {
      log_->error(std::string("Sequence stopped by an error: ") + ex.what());
    } catch (...) {
      log_->error("Sequence stopped by an error");
    }
    return false;
  }
  return !e.root.done() && !e.stopRequested;
}

void SequenceRunner::finish(Entry& entry) {
  if (entry.root) entry.root.destroy();
  // Emptying the handle makes a second finish() harmless and marks the slot for compact().
  entry.root = {};
}

void SequenceRunner::compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.root; });
}

bool SequenceRunner::ready(const SequenceWait& w) const {
  const GameClock& clock = Engine::current().clock();
  // A wait begun in frame 10 is first checked in frame 11, so even waitSeconds(0) gives up the
  // rest of its frame.
  if (clock.frameCount() <= w.sinceFrame) return false;
  switch (w.kind) {
    case SequenceWait::Kind::Frame:
      return true;
    case SequenceWait::Kind::GameTime:
      return clock.gameTime() >= w.until;
    case SequenceWait::Kind::RealTime:
      return clock.realTime() >= w.until;
    case SequenceWait::Kind::Condition:
      return !w.condition || w.condition();
  }
  return true;
}

void SequenceRunner::resumeDue() {
  // Sequences started during this pass wait for the next frame.
  const SequenceId last = nextId_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Entries are appended with rising ids, so the first new one means that all after it are new
    // as well.
    if (entries_[i].id >= last) break;
    if (!entries_[i].root || entries_[i].stopRequested) continue;
    if (!ready(entries_[i].root.promise().leaf.promise().wait)) continue;
    if (!resume(entries_[i])) finish(entries_[i]);
  }
  for (auto& e : entries_)
    if (e.stopRequested && !e.executing) finish(e);
  compact();
}

void SequenceRunner::stop(SequenceId id) {
  for (auto& e : entries_)
    if (e.id == id && e.root) {
      if (e.executing) {
        e.stopRequested = true;  // cannot end a coroutine from inside itself
      } else {
        finish(e);
      }
    }
}

void SequenceRunner::stopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) stop(e.id);
}

void SequenceRunner::stopEverything() {
  for (auto& e : entries_)
    finish(e);
  entries_.clear();
}

bool SequenceRunner::running(SequenceId id) const {
  // A sequence with a stop requested counts as ended at once, although its coroutine may still be
  // executing.
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == id && e.root && !e.stopRequested; });
}

size_t SequenceRunner::count() const {
  return static_cast<size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const Entry& e) { return e.root && !e.stopRequested; }));
}

}  // namespace engine
