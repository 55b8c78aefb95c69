#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

// Writes `seconds` of a sine at 22050 Hz, mono, 16-bit: a sound file the mixer can load.
inline void writeSineWav(const std::filesystem::path& file, double seconds, double hz = 440) {
  const uint32_t count = static_cast<uint32_t>(std::lround(seconds * 22050));
  std::string b = "RIFF";
  auto put = [&b](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  put(36 + count * 2, 4);
  b += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(22050, 4);
  put(22050 * 2, 4);
  put(2, 2);
  put(16, 2);
  b += "data";
  put(count * 2, 4);
  for (uint32_t i = 0; i < count; ++i)
    put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(6.2831853 * hz * i / 22050))),
        2);
  std::ofstream(file, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

}  // namespace testing_support
