/*
 * Validates clips and stores each in its own allocation, so redefining a name edits the existing
 * object and earlier pointers to it stay valid.
 */
#include "engine/audio/AudioClipRegistry.h"

#include <cmath>
#include <stdexcept>

namespace engine {

const AudioClip& AudioClipRegistry::define(std::string name, double length) {
  if (name.empty()) throw std::invalid_argument("audio clip without a name");
  // The finite test also rejects NaN, which the comparison with 0 would let through.
  if (!std::isfinite(length) || length < 0)
    throw std::invalid_argument("audio clip \"" + name + "\" has an invalid length");
  if (auto it = clips_.find(name); it != clips_.end()) {
    it->second->length_ = length;
    return *it->second;
  }
  auto clip = std::make_unique<AudioClip>(name, length);
  // Taken before the unique_ptr is moved into the map; the clip itself does not move.
  const AudioClip& ref = *clip;
  clips_.emplace(std::move(name), std::move(clip));
  return ref;
}

const AudioClip* AudioClipRegistry::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

}  // namespace engine
