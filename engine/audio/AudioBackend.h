#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// One sounding instance of a clip. 0 is never a live voice.
using VoiceId = uint64_t;

// What sources need from a sound device. The headless face uses SilentAudioBackend; the desktop
// plugs in a mixer-backed one. All calls come from the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts the clip from its beginning; returns 0 when nothing could start (an empty clip, no
  // free channel). A voice started while all sound is paused starts held.
  virtual VoiceId start(const AudioClip& clip, float volume, bool loop) = 0;
  // Unknown or finished voices are ignored by every call below.
  virtual void stop(VoiceId voice) = 0;
  virtual void setPaused(VoiceId voice, bool paused) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void setLoop(VoiceId voice, bool loop) = 0;
  // True until the voice has played to its end or was stopped; a held voice is still active.
  virtual bool active(VoiceId voice) const = 0;
  // Seconds into the clip (0 for an unknown voice).
  virtual double position(VoiceId voice) const = 0;

  // Holds and releases every voice (the game's global pause of audio).
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;

  // Once a frame, after the late step: finished voices are retired.
  virtual void update() = 0;
};

}  // namespace engine
