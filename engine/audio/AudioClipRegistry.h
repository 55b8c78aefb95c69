#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class Engine;

// The engine's audio clips by name (a per-engine service: engine.service<AudioClipRegistry>()).
// A clip keeps its address for the engine's life, so sources may hold it by pointer.
class AudioClipRegistry {
 public:
  AudioClipRegistry() = default;
  explicit AudioClipRegistry(Engine& /*engine*/) {}

  // Creates the clip, or gives an existing one its new length (sounds already playing keep the
  // length they started with). Throws std::invalid_argument for an empty name or a length that
  // is negative or not finite: content loaders report it with the file and place.
  const AudioClip& define(std::string name, double length);
  // Null when no clip has this name.
  const AudioClip* find(std::string_view name) const;
  size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
