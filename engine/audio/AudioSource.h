#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

// A sound source on a scene object: an assigned clip with its volume and loop, played from the
// start by play(), plus one-shots that overlap whatever the source is already playing without
// replacing its clip. A source plays only while it is enabled and its object active; leaving
// that state stops every sound of the source.
class AudioSource : public Component {
 public:
  // The mixer channel whose volume the player's settings set; taken when a sound starts.
  AudioChannel channel = AudioChannel::Effects;
  const AudioClip* clip() const { return clip_; }
  // A new clip stops the old one if it was playing (one-shots go on).
  void setClip(const AudioClip* clip);
  float volume() const { return volume_; }
  // Clamped to [0, 1]; applies at once to what is playing.
  void setVolume(float volume);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  // Plays the assigned clip each time the source becomes enabled.
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }

  // Restarts the assigned clip from its beginning; also lets a paused source go on.
  void play();
  // Plays `clip` once at volume() * volumeScale beside whatever is playing; also lets a paused
  // source go on. A null clip plays nothing.
  void playOneShot(const AudioClip* clip, float volumeScale = 1.0f);
  // Ends the clip and every one-shot.
  void stop();
  // Holds the clip and the one-shots where they are.
  void pause();
  void unpause();

  // Whether the clip or a one-shot is sounding (or held by the global pause); false while the
  // source itself is paused.
  bool playing() const;
  bool paused() const { return paused_; }
  // Whether the assigned clip (not a one-shot) is sounding.
  bool clipPlaying() const;
  // Seconds into the assigned clip, 0 when it is not playing.
  double time() const;

  void onEnable() override;
  void onDisable() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioBackend& backend() const;
  AudioSystem& system() const;
  bool audible() const { return activeAndEnabled(); }
  void setPausedState(bool paused);
  void forgetFinished();

  const AudioClip* clip_ = nullptr;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnEnable_ = false;
  bool paused_ = false;
  VoiceId clipVoice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
