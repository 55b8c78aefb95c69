/*
 * Stands between sources and the backend, remembering for each voice its channel and the volume
 * its source asked for. The backend gets the product of that volume and the channel's, recomputed
 * when either changes. Records of finished voices linger until the next start() clears them out.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

// The silent backend reads real time through a reference to the engine, so the engine must outlive
// it.
AudioSystem::AudioSystem(Engine& engine)
    : AudioSystem(engine, std::make_unique<SilentAudioBackend>(
                              [&engine] { return engine.clock().realTime(); })) {}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(&engine), backend_(std::move(backend)) {
  // The handler captures this, so the destructor has to remove it before the object goes.
  handler_ = engine.addPhaseHandler(Phase::AfterLate, [this] { backend_->update(); });
}

AudioSystem::~AudioSystem() {
  engine_->removePhaseHandler(handler_);
}

VoiceId AudioSystem::start(const AudioClip& clip, float volume, bool loop, AudioChannel channel) {
  std::erase_if(voices_, [this](const auto& v) { return !backend_->active(v.first); });
  const VoiceId voice = backend_->start(clip, volume * channelVolume(channel), loop);
  if (voice == 0) return voice;
  ++started_[clip.name()];
  // Stores the volume without the channel's factor. A voice at 0.8 on a channel at 0.5 sounds at
  // 0.4, and raising the channel to 1 restores 0.8.
  voices_[voice] = Voice{channel, volume};
  return voice;
}

void AudioSystem::setVoiceVolume(VoiceId voice, float volume) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) {
    // A voice with no record has no known channel, so its volume is passed on unscaled.
    backend_->setVolume(voice, volume);
    return;
  }
  it->second.volume = volume;
  backend_->setVolume(voice, volume * channelVolume(it->second.channel));
}

void AudioSystem::setChannelVolume(AudioChannel channel, float volume) {
  channels_[static_cast<size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
  for (const auto& [voice, v] : voices_)
    if (v.channel == channel) backend_->setVolume(voice, v.volume * channelVolume(channel));
}

int AudioSystem::startedCount(const std::string& clipName) const {
  const auto it = started_.find(clipName);
  return it == started_.end() ? 0 : it->second;
}

void AudioSystem::pauseAll() {
  // Pauses do not nest: after two calls, one resumeAll() releases the sound.
  if (paused_) return;
  paused_ = true;
  backend_->pauseAll();
}

void AudioSystem::resumeAll() {
  if (!paused_) return;
  paused_ = false;
  backend_->resumeAll();
}

}  // namespace engine
