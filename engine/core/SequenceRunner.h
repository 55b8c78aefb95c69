#pragma once

#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;
class Log;

// Holds the running timed sequences in start order and resumes those whose wait is over.
class SequenceRunner {
 public:
  explicit SequenceRunner(Log& log) : log_(&log) {}
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner();

  // Runs the sequence at once up to its first wait; 0 when it finished right away.
  SequenceId start(Component* owner, Sequence sequence);
  void stop(SequenceId id);
  void stopAll(const Component* owner);
  void stopEverything();
  void resumeDue();
  bool running(SequenceId id) const;
  size_t count() const;

 private:
  struct Entry {
    SequenceId id;
    Component* owner;
    Sequence::Handle root;
    bool executing = false;
    bool stopRequested = false;
  };
  bool ready(const SequenceWait& w) const;
  // Resumes the entry's innermost sequence; returns false once the entry should be dropped.
  bool resume(Entry& entry);
  void finish(Entry& entry);
  void compact();

  Log* log_;
  std::vector<Entry> entries_;
  SequenceId nextId_ = 1;
};

}  // namespace engine
