#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/sdl/MixerDevice.h"

struct Mix_Chunk;

namespace engine {

class Log;

// Plays the engine's voices on SDL_mixer channels. What the engine sees (active, position,
// retiring in update()) is kept by a SilentAudioBackend on the same clock, so game logic runs
// the same with or without a sound card; the mixer only makes it heard. Each voice gets its own
// channel, so one-shots overlap; a clip's sound is read from <soundsDir>/<name>.ogg or .wav on
// first use. A clip without a usable file is reported once and plays silent for its length; a
// clip marked to repeat (see repeatingSounds) plays its shorter file round for its length.
class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the sound device; null with `error` set when there is none.
  static std::unique_ptr<SdlAudioBackend> open(std::function<double()> now,
                                               std::filesystem::path soundsDir, Log& log,
                                               std::string& error);
  ~SdlAudioBackend() override;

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

  // What the mixer is doing with a voice, for tests and diagnostics: no channel (unknown,
  // finished, silent for want of a file), sounding, or held on its channel.
  enum class Mixing { None, Sounding, Held };
  Mixing mixing(VoiceId voice) const;
  // Channels allocated on the mixer so far (they grow when many voices overlap).
  int channels() const { return static_cast<int>(owners_.size()); }

  // Tolerance between a file's length and its clip's before a warning, in seconds.
  static constexpr double kLengthTolerance = 0.1;
  static constexpr int kFirstChannels = 32;
  static constexpr int kMaxChannels = 256;

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const;
  };
  using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;
  struct Voice {
    Mix_Chunk* chunk = nullptr;  // null: silent
    int channel = -1;
    bool loop = false;
    bool repeat = false;  // the file goes round for as long as the voice lasts
    bool paused = false;
    bool begun = false;  // the channel has been started
    float volume = 1.0f;
  };

  SdlAudioBackend(std::unique_ptr<MixerDevice> device, std::function<double()> now,
                  std::filesystem::path soundsDir, Log& log);
  Mix_Chunk* chunkFor(const AudioClip& clip);
  Chunk load(const AudioClip& clip);
  int freeChannel();
  // Brings the voice's channel in line with its paused state and the global pause.
  void sync(Voice& v);
  void release(Voice& v);

  std::unique_ptr<MixerDevice> device_;  // first in, last out: chunks are freed before it closes
  SilentAudioBackend clock_;
  std::filesystem::path soundsDir_;
  Log* log_;
  std::set<std::string, std::less<>> repeats_;
  std::map<std::string, Chunk, std::less<>> chunks_;  // a null chunk: no usable file
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> owners_;  // the voice each channel plays, 0 when free
  bool allPaused_ = false;
  bool warnedFull_ = false;
};

}  // namespace engine
