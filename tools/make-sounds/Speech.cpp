/*
 * Produces speech by running espeak-ng into a temporary WAV and parsing that file back into
 * samples. speak repeats the run at rising speeds until the result fits the time given. Every run
 * writes the same file name, so calls that share a temp directory must not overlap.
 */
#include "tools/make-sounds/Speech.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/ReadFile.h"

extern char** environ;

namespace sounds {

namespace {

constexpr int kFastest = 300;  // words a minute; faster is hard to follow

uint32_t little(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  // Goes from the highest byte down: the bytes 22 56 (hex) give 0x5622, which is 22050. The caller
  // must make sure the bytes exist.
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

void run(std::vector<std::string> args) {
  // argv points into the strings of args, which must stay unchanged until the spawn; the list has
  // to end in a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot run " + args[0] + " (install the espeak-ng package)");
  int status = 0;
  // Waiting until the child exits means its output file is complete when run returns. Death by a
  // signal counts as failure too.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(args[0] + " failed");
}

}  // namespace

Samples readWav(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error("not a WAV file");
  int channels = 1, rate = 0, bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    size_t size = little(b, at + 4, 4);
    const size_t body = at + 8;
    // The format chunk has to come before the data, since the starting rate and bits of 0 fail the
    // check there.
    if (id == "fmt " && body + 16 <= b.size()) {
      channels = static_cast<int>(little(b, body + 2, 2));
      rate = static_cast<int>(little(b, body + 4, 4));
      bits = static_cast<int>(little(b, body + 14, 2));
    } else if (id == "data") {
      // Some writers leave the size open while they stream; the data then runs to the end.
      if (size > b.size() - body) size = b.size() - body;
      if (bits != 16 || rate != kRate || channels < 1)
        throw std::runtime_error("WAV is not 16-bit at " + std::to_string(kRate) + " Hz");
      Samples out;
      const size_t frame = 2 * static_cast<size_t>(channels);
      // An incomplete frame at the end is dropped.
      for (size_t i = body; i + frame <= body + size; i += frame) {
        float sum = 0;
        for (size_t c = 0; c < static_cast<size_t>(channels); ++c)
          sum += static_cast<int16_t>(little(b, i + 2 * c, 2)) / 32768.0f;
        out.push_back(sum / static_cast<float>(channels));
      }
      return out;
    }
    // Chunks are padded to an even length, so one of 5 bytes takes up 6.
    at = body + size + (size & 1);
  }
  throw std::runtime_error("WAV without data");
}

Samples speak(const SpeechLine& line, double seconds, const std::filesystem::path& tempDir) {
  const std::filesystem::path file = tempDir / "speech.wav";
  // The default speed climbs 165, 180 and so on up to 300, at most ten runs. A line that starts
  // above the limit gets a single try.
  for (int speed = line.speed;; speed += 15) {
    run({"espeak-ng", "-w", file.string(), "-v", line.voice, "-s", std::to_string(speed), "-p",
         std::to_string(line.pitch), "--", line.text});
    constexpr std::uintmax_t kWavLimit = std::uintmax_t{256} << 20;
    Samples s = readWav(engine::readFileWhole(file, kWavLimit));
    if (s.size() <= sampleCount(seconds)) return s;
    if (speed >= kFastest)
      throw std::runtime_error("\"" + line.text + "\" does not fit in its clip even at " +
                               std::to_string(kFastest) + " words a minute");
  }
}

}  // namespace sounds
