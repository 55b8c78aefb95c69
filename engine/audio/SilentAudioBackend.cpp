/*
 * Keeps time for voices without making a sound. Each voice stores the seconds it had played up to
 * `since`, and the time after that is worked out from the clock when asked for. Changes to a pause
 * state therefore settle the voice first, under the old state. A one-shot whose time has run out
 * stays in the map until the next update().
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

VoiceId SilentAudioBackend::start(const AudioClip& clip, float volume, bool loop) {
  // 0 stands for no voice, as ids count up from 1.
  if (clip.length() <= 0) return 0;
  const VoiceId id = nextId_++;
  voices_.emplace(id, Voice{clip.name(), clip.length(), volume, loop, false, 0, now_()});
  return id;
}

void SilentAudioBackend::stop(VoiceId voice) {
  voices_.erase(voice);
}

void SilentAudioBackend::setPaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end() && it->second.paused != paused) {
    // Must come before the flag changes: pausing after 2 s banks those 2 s, and resuming moves
    // `since` to now so the time held is not counted.
    settle(it->second);
    it->second.paused = paused;
  }
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SilentAudioBackend::setLoop(VoiceId voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.loop == loop) return;
  Voice& v = it->second;
  // Puts all the time in `played` for the fmod below: 7 s into a looping 3 s clip leaves 1 s
  // played and 2 s to go.
  settle(v);
  // A voice that stops looping plays out the pass it is in.
  if (!loop) v.played = std::fmod(v.played, v.length);
  v.loop = loop;
}

bool SilentAudioBackend::active(VoiceId voice) const {
  return voices_.contains(voice);
}

double SilentAudioBackend::position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : positionOf(it->second);
}

void SilentAudioBackend::pauseAll() {
  if (allPaused_) return;
  for (auto& [id, v] : voices_)
    settle(v);
  allPaused_ = true;
}

void SilentAudioBackend::resumeAll() {
  if (!allPaused_) return;
  // Nothing ran while held, so `played` stays as it is and only `since` moves on.
  for (auto& [id, v] : voices_)
    settle(v);
  allPaused_ = false;
}

void SilentAudioBackend::update() {
  std::erase_if(voices_, [this](const auto& entry) {
    return !entry.second.loop && elapsed(entry.second) >= entry.second.length;
  });
}

std::vector<SilentAudioBackend::VoiceInfo> SilentAudioBackend::voices() const {
  std::vector<VoiceInfo> out;
  for (const auto& [id, v] : voices_)
    out.push_back({id, v.clip, v.volume, v.loop, !running(v), positionOf(v)});
  return out;
}

double SilentAudioBackend::elapsed(const Voice& v) const {
  return v.played + (running(v) ? now_() - v.since : 0.0);
}

double SilentAudioBackend::positionOf(const Voice& v) const {
  const double e = elapsed(v);
  // A one-shot past its end, waiting for update(), reports the clip's length and no more.
  return v.loop ? std::fmod(e, v.length) : std::min(e, v.length);
}

void SilentAudioBackend::settle(Voice& v) {
  v.played = elapsed(v);
  v.since = now_();
}

}  // namespace engine
