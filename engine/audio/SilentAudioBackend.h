#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend that plays nothing but keeps time: a voice is active for exactly its clip's length
// of the clock it is given (the engine's real time), looping voices until stopped. Voices retire
// in update(), so what a source reports stays the same all through a frame.
class SilentAudioBackend : public AudioBackend {
 public:
  // `now` returns the current time in seconds.
  explicit SilentAudioBackend(std::function<double()> now) : now_(std::move(now)) {}

  VoiceId start(const AudioClip& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setPaused(VoiceId voice, bool paused) override;
  void setVolume(VoiceId voice, float volume) override;
  void setLoop(VoiceId voice, bool loop) override;
  bool active(VoiceId voice) const override;
  double position(VoiceId voice) const override;
  void pauseAll() override;
  void resumeAll() override;
  void update() override;

  // What would be heard now, in start order (for tests and scripts).
  struct VoiceInfo {
    VoiceId id;
    std::string clip;
    float volume;
    bool loop;
    bool held;  // paused on its own or by the global pause
    double position;
  };
  std::vector<VoiceInfo> voices() const;

 private:
  struct Voice {
    std::string clip;
    double length;
    float volume;
    bool loop;
    bool paused = false;
    double played = 0;  // seconds played before `since`
    double since = 0;   // when it last started running
  };
  bool running(const Voice& v) const { return !v.paused && !allPaused_; }
  double elapsed(const Voice& v) const;
  double positionOf(const Voice& v) const;
  // Folds the time played so far, before the voice's running state changes.
  void settle(Voice& v);

  std::function<double()> now_;
  std::map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  bool allPaused_ = false;
};

}  // namespace engine
