/*
 * Tracks the voices of one source: a single id for the assigned clip and a list for one-shots.
 * Starting and volume go through AudioSystem, which applies the channel's volume, while stopping,
 * pausing, looping and position go straight to the backend. No one reports a finished voice back,
 * so a stored id can outlive its sound and the backend is asked whether it is still active.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSystem& AudioSource::system() const {
  return engine().service<AudioSystem>();
}

AudioBackend& AudioSource::backend() const {
  return system().backend();
}

void AudioSource::setClip(const AudioClip* clip) {
  if (clip == clip_) return;
  clip_ = clip;
  if (clipVoice_ != 0) {
    backend().stop(clipVoice_);
    clipVoice_ = 0;
  }
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (clipVoice_ == 0 && oneShots_.empty()) return;
  AudioSystem& audio = system();
  if (clipVoice_ != 0) audio.setVoiceVolume(clipVoice_, volume_);
  // Each one-shot keeps its own scale, so volume 0.5 with scale 0.5 gives 0.25.
  for (const OneShot& s : oneShots_)
    audio.setVoiceVolume(s.voice, volume_ * s.scale);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (clipVoice_ != 0) backend().setLoop(clipVoice_, loop);
}

void AudioSource::play() {
  if (!audible()) return;
  AudioBackend& b = backend();
  // The id may be 0 or finished here; the backend ignores both.
  b.stop(clipVoice_);
  // With no clip assigned the id becomes 0, so later calls know there is nothing to hold or stop.
  clipVoice_ = clip_ != nullptr ? system().start(*clip_, volume_, loop_, channel) : 0;
  // The pause covers the whole source, so this also releases one-shots that were held.
  setPausedState(false);
}

void AudioSource::playOneShot(const AudioClip* clip, float volumeScale) {
  if (!audible() || clip == nullptr) return;
  // Dropping finished voices here, where the list grows, keeps it from gaining an entry for each
  // shot ever played.
  forgetFinished();
  // Only negative scales are cut off. A scale above 1 is kept, so 2 at volume 0.4 asks for 0.8.
  const float scale = std::max(volumeScale, 0.0f);
  if (VoiceId v = system().start(*clip, volume_ * scale, false, channel); v != 0)
    oneShots_.push_back({v, scale});
  setPausedState(false);
}

void AudioSource::stop() {
  paused_ = false;
  // A source that never sounded needs no device (nor creates one while the engine shuts down).
  if (clipVoice_ == 0 && oneShots_.empty()) return;
  AudioBackend& b = backend();
  b.stop(clipVoice_);
  for (const OneShot& s : oneShots_)
    b.stop(s.voice);
  clipVoice_ = 0;
  oneShots_.clear();
}

void AudioSource::pause() {
  setPausedState(true);
}

void AudioSource::unpause() {
  setPausedState(false);
}

void AudioSource::setPausedState(bool paused) {
  if (paused_ == paused) return;
  // Recorded even when nothing has sounded, so paused() is right without looking up the backend.
  paused_ = paused;
  if (clipVoice_ == 0 && oneShots_.empty()) return;
  AudioBackend& b = backend();
  b.setPaused(clipVoice_, paused);
  for (const OneShot& s : oneShots_)
    b.setPaused(s.voice, paused);
}

bool AudioSource::playing() const {
  // Checked first because the backend still counts a held voice as active.
  if (paused_) return false;
  if (clipPlaying()) return true;
  if (oneShots_.empty()) return false;
  const AudioBackend& b = backend();
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&b](const OneShot& s) { return b.active(s.voice); });
}

bool AudioSource::clipPlaying() const {
  return clipVoice_ != 0 && backend().active(clipVoice_);
}

double AudioSource::time() const {
  return clipVoice_ != 0 ? backend().position(clipVoice_) : 0.0;
}

void AudioSource::forgetFinished() {
  const AudioBackend& b = backend();
  std::erase_if(oneShots_, [&b](const OneShot& s) { return !b.active(s.voice); });
}

void AudioSource::onEnable() {
  if (playOnEnable_) play();
}

void AudioSource::onDisable() {
  stop();
}

}  // namespace engine
