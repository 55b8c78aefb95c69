#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine)
    : AudioSystem(engine, std::make_unique<SilentAudioBackend>(
                              [&engine] { return engine.clock().realTime(); })) {}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(&engine), backend_(std::move(backend)) {
  handler_ = engine.addPhaseHandler(Phase::AfterLate, [this] { backend_->update(); });
}

AudioSystem::~AudioSystem() {
  engine_->removePhaseHandler(handler_);
}

VoiceId AudioSystem::start(const AudioClip& clip, float volume, bool loop) {
  const VoiceId voice = backend_->start(clip, volume, loop);
  if (voice != 0) ++started_[clip.name()];
  return voice;
}

int AudioSystem::startedCount(const std::string& clipName) const {
  const auto it = started_.find(clipName);
  return it == started_.end() ? 0 : it->second;
}

void AudioSystem::pauseAll() {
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
