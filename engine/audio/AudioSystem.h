#pragma once

#include <array>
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
// The mixer channels the player sets a volume for; every source plays on one.
enum class AudioChannel { Effects, Music, Voice };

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
  // `volume` is the source's own; the channel's volume multiplies it.
  VoiceId start(const AudioClip& clip, float volume, bool loop,
                AudioChannel channel = AudioChannel::Effects);
  // A playing voice's own volume changed; the channel's still multiplies it.
  void setVoiceVolume(VoiceId voice, float volume);
  // Clamped to [0, 1]; applies at once to every voice of the channel that is playing.
  void setChannelVolume(AudioChannel channel, float volume);
  float channelVolume(AudioChannel channel) const {
    return channels_[static_cast<size_t>(channel)];
  }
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
  struct Voice {
    AudioChannel channel;
    float volume;
  };
  std::map<VoiceId, Voice> voices_;  // the voices started, until they are found finished
  std::array<float, 3> channels_{1, 1, 1};
};

}  // namespace engine
