/*
 * Supplies the random numbers, waves, filters, gain shapes and mixing that clips are built from.
 * The filters, normalize and foldLoop change the buffer they are given. A filter starts from rest
 * on each call, so a sound must be filtered whole and not in pieces.
 */
#include "tools/make-sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {

namespace {

double coefficient(double hz) {
  // The share of the gap to the input that a one-pole filter closes per sample: about 0.25 at 1000
  // Hz.
  return 1.0 - std::exp(-2.0 * kPi * hz / kRate);
}

// The correction that rounds off a jump at phase 0 over one sample either side.
double blep(double p, double step) {
  // Goes from -1 to 0 just after the jump and from 0 to 1 just before it. With a step of 0.1,
  // phase 0.05 gives -0.25, which lifts a saw from -0.9 to -0.65.
  if (p < step) {
    const double x = p / step;
    return x + x - x * x - 1.0;
  }
  if (p > 1.0 - step) {
    const double x = (p - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}
}  // namespace

size_t sampleCount(double seconds) {
  // Negative times become 0, so the cast cannot wrap to a huge count.
  return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * kRate));
}

uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

double Rng::uniform() {
  // The top 53 bits fill a double's precision exactly, so the result stays below 1.
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

float Rng::noise() {
  return static_cast<float>(uniform() * 2.0 - 1.0);
}

int Rng::below(int n) {
  return static_cast<int>(uniform() * n);
}

uint64_t seedOf(std::string_view name) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : name) {
    // The cast gives the same seed whether char is signed or not.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

float oscillate(Wave wave, double phase, double step) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2.0 * kPi * p));
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0 - blep(p, step));
    case Wave::Square: {
      // Phase measured from the square's falling jump at 0.5; that jump goes the other way, so its
      // correction is subtracted.
      const double half = p + 0.5 - std::floor(p + 0.5);
      return static_cast<float>((p < 0.5 ? 1.0 : -1.0) + blep(p, step) - blep(half, step));
    }
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
  }
  return 0.0f;
}

void lowPass(Samples& s, double hz) {
  const double a = coefficient(hz);
  double y = 0;
  for (float& x : s) {
    y += a * (x - y);
    x = static_cast<float>(y);
  }
}

void highPass(Samples& s, double hz) {
  const double a = coefficient(hz);
  double y = 0;
  for (float& x : s) {
    y += a * (x - y);
    x = static_cast<float>(x - y);
  }
}

float envelope(double t, double length, double attack, double release) {
  if (t < 0 || t >= length) return 0.0f;
  double g = 1.0;
  if (attack > 0 && t < attack) g = t / attack;
  // Where attack and release overlap in a short note, the lower ramp wins.
  if (release > 0 && length - t < release) g = std::min(g, (length - t) / release);
  return static_cast<float>(g);
}

void add(Samples& into, const Samples& from, size_t offset, float gain) {
  for (size_t i = 0; i < from.size() && offset + i < into.size(); ++i)
    into[offset + i] += from[i] * gain;
}

void normalize(Samples& s, float peak) {
  float loudest = 0;
  for (float x : s)
    loudest = std::max(loudest, std::abs(x));
  if (loudest <= 0) return;
  for (float& x : s)
    x *= peak / loudest;
}

void foldLoop(Samples& s, size_t length, size_t overlap) {
  // Rounding of seconds can leave the tail a sample short, so the overlap is held to what is
  // there.
  overlap = std::min(overlap, s.size() > length ? s.size() - length : 0);
  for (size_t i = 0; i < overlap; ++i) {
    // Near w = 0 the head is almost all tail, which continues from the sample at length - 1 and so
    // hides the seam.
    const double w = (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
    // Equal-power: the tail's level goes down as the head's comes up.
    s[i] = static_cast<float>(s[i] * std::sin(w * kPi / 2) + s[length + i] * std::cos(w * kPi / 2));
  }
  s.resize(length);
}

}  // namespace sounds
