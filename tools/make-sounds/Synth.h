#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

// Sound building blocks of the clip generator: oscillators, noise, filters and envelopes over
// mono samples at one rate. Everything is a pure function of its inputs and seed, so the same
// recipe always gives the same samples.
namespace sounds {

constexpr int kRate = 22050;
// The recipes' sounds were tuned with this value; a longer one would change their bytes.
constexpr double kPi = 3.14159265358979;
using Samples = std::vector<float>;

size_t sampleCount(double seconds);

// A small seeded generator (splitmix64) whose sequence is the same on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  double uniform();  // [0, 1)
  float noise();     // [-1, 1)
  int below(int n);  // [0, n)

 private:
  uint64_t state_;
};

// A stable seed from a clip name (FNV-1a).
uint64_t seedOf(std::string_view name);

enum class Wave { Sine, Saw, Square, Triangle };
// The wave at `phase` (in cycles) advancing `step` cycles a sample. The saw's and square's jumps
// are smoothed over a sample (polyBLEP), so high notes do not fold back as inharmonic buzz.
float oscillate(Wave wave, double phase, double step);

// One-pole low-pass at `hz`, run in place.
void lowPass(Samples& s, double hz);
void highPass(Samples& s, double hz);
// A resonant band-pass whose centre follows `centreAt(t)` (seconds) with quality `q`.
template <typename F>
void bandPass(Samples& s, F centreAt, double q);

// Seconds -> gain: rises linearly over `attack`, holds, falls linearly over `release` at the end.
float envelope(double t, double length, double attack, double release);

void add(Samples& into, const Samples& from, size_t offset, float gain = 1.0f);
// Scales so the loudest sample is `peak` (silence stays silent).
void normalize(Samples& s, float peak);
// Makes `s` (rendered `overlap` seconds longer than wanted) a seamless loop of its first part:
// the extra tail is cross-faded into the head, so the last sample runs on into the first.
void foldLoop(Samples& s, size_t length, size_t overlap);

template <typename F>
void bandPass(Samples& s, F centreAt, double q) {
  double low = 0;
  double band = 0;
  const double damp = 1.0 / q;
  for (size_t i = 0; i < s.size(); ++i) {
    const double hz = centreAt(static_cast<double>(i) / kRate);
    const double f = 2.0 * std::sin(3.14159265358979 * std::min(hz, kRate / 6.0) / kRate);
    const double high = s[i] - low - damp * band;
    band += f * high;
    low += f * band;
    s[i] = static_cast<float>(band);
  }
}

}  // namespace sounds
