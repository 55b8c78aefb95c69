#pragma once

#include <string>
#include <utility>

namespace engine {

// A named sound with a length in seconds. Clips are shared resources owned by the
// AudioClipRegistry; sources and game code refer to them by pointer (null: no clip).
class AudioClip {
 public:
  AudioClip(std::string name, double length) : name_(std::move(name)), length_(length) {}

  const std::string& name() const { return name_; }
  double length() const { return length_; }

 private:
  friend class AudioClipRegistry;

  std::string name_;
  double length_;
};

}  // namespace engine
