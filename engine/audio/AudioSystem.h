#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

// The engine's sound device (a per-engine service). engine.service<AudioSystem>() gives the
// silent backend, timed on real time; the desktop installs its own backend with
// engine.provide(std::make_shared<AudioSystem>(engine, backend)) before any source plays.
// Sound runs on real time: a pause of the game clock (time scale 0) does not hold it; the global
// pause below does.
class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  ~AudioSystem();

  AudioBackend& backend() { return *backend_; }

  // Starts a voice on the backend, counting it under the clip's name when it did start; every
  // source starts its sounds here, so the count holds whatever the backend.
  VoiceId start(const AudioClip& clip, float volume, bool loop);
  // How many voices of the clip have started since this system was made.
  int startedCount(const std::string& clipName) const;

  // Holds every sound, including those started while held, until resumeAll().
  void pauseAll();
  void resumeAll();
  bool paused() const { return paused_; }

 private:
  Engine* engine_;
  std::unique_ptr<AudioBackend> backend_;
  Engine::PhaseHandlerId handler_ = 0;
  bool paused_ = false;
  std::map<std::string, int, std::less<>> started_;
};

}  // namespace engine
