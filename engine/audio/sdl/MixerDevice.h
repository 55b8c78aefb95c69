#pragma once

#include <memory>
#include <string>

namespace engine {

// The process's SDL_mixer output, open for as long as this object lives. SDL_mixer keeps one
// device and one set of channels per process, so only one MixerDevice can be open at a time.
class MixerDevice {
 public:
  // Every clip is 22050 Hz mono; the device runs at that rate (in stereo) so nothing is resampled
  // and decoded clips take half the memory they would at 44.1 kHz.
  static constexpr int kFrequency = 22050;
  static constexpr int kChannels = 2;

  // Opens the device SDL picks (SDL_AUDIODRIVER chooses the driver, "dummy" plays into nothing).
  // Null with `error` set when there is no sound device or another MixerDevice is open.
  static std::unique_ptr<MixerDevice> open(std::string& error);
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;
  ~MixerDevice();

  // Bytes of decoded sound per second at the device's format.
  int bytesPerSecond() const { return bytesPerSecond_; }
  // A warning about the codecs ("" when Ogg Vorbis loads), for the log.
  const std::string& codecProblem() const { return codecProblem_; }

 private:
  MixerDevice(int bytesPerSecond, std::string codecProblem)
      : bytesPerSecond_(bytesPerSecond), codecProblem_(std::move(codecProblem)) {}

  int bytesPerSecond_;
  std::string codecProblem_;
};

}  // namespace engine
