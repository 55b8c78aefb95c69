#include "engine/audio/AudioSystem.h"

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
