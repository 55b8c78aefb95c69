#pragma once

#include <filesystem>
#include <string>

#include "tools/make-sounds/Synth.h"

namespace sounds {

struct SpeechLine {
  std::string text;
  std::string voice = "en-us";
  int speed = 165;  // words a minute; raised until the line fits
  int pitch = 50;   // 0..99
};

// Has espeak-ng (run directly, never through a shell) speak the line into a WAV under `tempDir`,
// faster if need be so it lasts at most `seconds`, and returns it at kRate. Throws
// std::runtime_error when espeak-ng is missing or fails, or the line does not fit even fast.
Samples speak(const SpeechLine& line, double seconds, const std::filesystem::path& tempDir);

// The samples of a 16-bit PCM WAV file at kRate, mono (channels are averaged).
Samples readWav(const std::string& bytes);

}  // namespace sounds
