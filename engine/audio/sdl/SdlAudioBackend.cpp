#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/audio/sdl/SoundFiles.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

// SDL_mixer marks a held channel with the tick of the pause, and tick 0 reads as "not held": a
// pause in the first millisecond after the device opens (or when the 32-bit tick count wraps) is
// lost and the channel keeps sounding. Pause again once the tick has moved on.
void holdChannel(int channel) {
  Mix_Pause(channel);
  while (Mix_Paused(channel) == 0 && Mix_Playing(channel) != 0) {
    SDL_Delay(1);
    Mix_Pause(channel);
  }
}

}  // namespace

void SdlAudioBackend::ChunkFree::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::function<double()> now,
                                                       std::filesystem::path soundsDir, Log& log,
                                                       std::string& error) {
  auto device = MixerDevice::open(error);
  if (!device) return nullptr;
  if (!device->codecProblem().empty()) log.warning("Audio: " + device->codecProblem());
  return std::unique_ptr<SdlAudioBackend>(
      new SdlAudioBackend(std::move(device), std::move(now), std::move(soundsDir), log));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<MixerDevice> device, std::function<double()> now,
                                 std::filesystem::path soundsDir, Log& log)
    : device_(std::move(device)),
      clock_(std::move(now)),
      soundsDir_(std::move(soundsDir)),
      log_(&log) {
  std::string problem;
  repeats_ = repeatingSounds(soundsDir_, problem);
  if (!problem.empty()) log.warning("Audio: " + problem + "; no sound repeats");
  owners_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
}

VoiceId SdlAudioBackend::start(const AudioClip& clip, float volume, bool loop) {
  const VoiceId id = clock_.start(clip, volume, loop);
  if (id == 0) return 0;
  Voice& v = voices_[id];
  v.chunk = chunkFor(clip);
  v.loop = loop;
  v.repeat = repeats_.contains(clip.name());
  v.volume = volume;
  if (v.chunk != nullptr) v.channel = freeChannel();
  if (v.channel >= 0) owners_[static_cast<size_t>(v.channel)] = id;
  sync(v);
  return id;
}

void SdlAudioBackend::stop(VoiceId voice) {
  clock_.stop(voice);
  if (auto it = voices_.find(voice); it != voices_.end()) {
    release(it->second);
    voices_.erase(it);
  }
}

void SdlAudioBackend::setPaused(VoiceId voice, bool paused) {
  clock_.setPaused(voice, paused);
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.paused = paused;
    sync(it->second);
  }
}

void SdlAudioBackend::setVolume(VoiceId voice, float volume) {
  clock_.setVolume(voice, volume);
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.volume = volume;
    if (it->second.channel >= 0) Mix_Volume(it->second.channel, mixVolume(volume));
  }
}

void SdlAudioBackend::setLoop(VoiceId voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.loop == loop) return;
  clock_.setLoop(voice, loop);
  Voice& v = it->second;
  v.loop = loop;
  // A channel cannot change its loop count while it plays: one that stops looping is halted
  // when its voice retires in update(), at the end of the pass it is in; one that starts
  // looping is started again there if its sound ran out.
}

bool SdlAudioBackend::active(VoiceId voice) const {
  return clock_.active(voice);
}

double SdlAudioBackend::position(VoiceId voice) const {
  return clock_.position(voice);
}

void SdlAudioBackend::pauseAll() {
  if (allPaused_) return;
  clock_.pauseAll();
  allPaused_ = true;
  for (auto& entry : voices_)
    sync(entry.second);
}

void SdlAudioBackend::resumeAll() {
  if (!allPaused_) return;
  clock_.resumeAll();
  allPaused_ = false;
  for (auto& entry : voices_)
    sync(entry.second);
}

void SdlAudioBackend::update() {
  clock_.update();
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!clock_.active(it->first)) {
      release(v);
      it = voices_.erase(it);
      continue;
    }
    if (v.begun && Mix_Playing(v.channel) == 0) {
      // The sound ran out before the clip's length (a short file) or the voice took up
      // looping after it started.
      if (v.loop) {
        Mix_PlayChannel(v.channel, v.chunk, -1);
      } else {
        release(v);
      }
    }
    ++it;
  }
}

SdlAudioBackend::Mixing SdlAudioBackend::mixing(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.channel < 0) return Mixing::None;
  const Voice& v = it->second;
  if (!v.begun || Mix_Paused(v.channel) != 0) return Mixing::Held;
  return Mix_Playing(v.channel) != 0 ? Mixing::Sounding : Mixing::None;
}

Mix_Chunk* SdlAudioBackend::chunkFor(const AudioClip& clip) {
  auto it = chunks_.find(clip.name());
  if (it == chunks_.end()) it = chunks_.emplace(clip.name(), load(clip)).first;
  return it->second.get();
}

SdlAudioBackend::Chunk SdlAudioBackend::load(const AudioClip& clip) {
  const auto file = findSoundFile(soundsDir_, clip.name());
  if (!file) {
    log_->warning("Audio: no sound file for clip \"" + clip.name() + "\" in " +
                  soundsDir_.string() + "; it plays silent");
    return nullptr;
  }
  Chunk chunk(Mix_LoadWAV(file->c_str()));
  if (!chunk) {
    log_->warning("Audio: " + file->string() + ": " + Mix_GetError() + "; clip \"" + clip.name() +
                  "\" plays silent");
    return nullptr;
  }
  const double fileLength = static_cast<double>(chunk->alen) / device_->bytesPerSecond();
  const double excess = fileLength - clip.length();
  // A repeating sound is meant to be shorter than its clip.
  if (excess > kLengthTolerance || (!repeats_.contains(clip.name()) && -excess > kLengthTolerance))
    log_->warning("Audio: " + file->string() + " lasts " + seconds(fileLength) + " s but clip \"" +
                  clip.name() + "\" lasts " + seconds(clip.length()) +
                  " s; the game keeps to the clip");
  return chunk;
}

int SdlAudioBackend::freeChannel() {
  auto free = std::find(owners_.begin(), owners_.end(), VoiceId{0});
  if (free == owners_.end() && owners_.size() < static_cast<size_t>(kMaxChannels)) {
    const size_t before = owners_.size();
    const int wanted = std::min(static_cast<int>(before) * 2, kMaxChannels);
    owners_.resize(static_cast<size_t>(Mix_AllocateChannels(wanted)), 0);
    if (owners_.size() > before) free = owners_.begin() + static_cast<std::ptrdiff_t>(before);
  }
  if (free == owners_.end()) {
    if (!warnedFull_)
      log_->warning("Audio: all " + std::to_string(owners_.size()) +
                    " mixer channels are busy; new sounds play silent until one is free");
    warnedFull_ = true;
    return -1;
  }
  return static_cast<int>(free - owners_.begin());
}

void SdlAudioBackend::sync(Voice& v) {
  if (v.channel < 0) return;
  const bool running = !v.paused && !allPaused_;
  if (!v.begun) {
    // A voice started while held waits for its first sample until it is let go, so it begins
    // from the start as the engine's clock says.
    if (!running) return;
    Mix_Volume(v.channel, mixVolume(v.volume));
    if (Mix_PlayChannel(v.channel, v.chunk, v.loop || v.repeat ? -1 : 0) < 0) {
      log_->warning(std::string("Audio: a sound could not start: ") + Mix_GetError());
      release(v);
      return;
    }
    v.begun = true;
    return;
  }
  if (running)
    Mix_Resume(v.channel);
  else
    holdChannel(v.channel);
}

void SdlAudioBackend::release(Voice& v) {
  if (v.channel < 0) return;
  if (v.begun) Mix_HaltChannel(v.channel);
  owners_[static_cast<size_t>(v.channel)] = 0;
  v.channel = -1;
  v.begun = false;
}

}  // namespace engine
