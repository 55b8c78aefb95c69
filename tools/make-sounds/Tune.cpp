/*
 * Composes and renders a small tune from a shape and a seed. Two melody phrases are drawn first,
 * then each bar adds pad chords, bass, lead and optional drums to separate buffers, which are
 * filtered and mixed. Pitches are handled as scale degrees until degreeToNote and midiToHz turn
 * them into frequencies. The ending is either wrapped onto the start or faded out.
 */
#include "tools/make-sounds/Tune.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sounds {

namespace {

// Adds one note of `wave` with a short attack and a release at its end.
void note(Samples& out, double at, double duration, double hz, Wave wave, float gain) {
  const size_t first = sampleCount(at);
  const size_t count = sampleCount(duration);
  double phase = 0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The release is 80 ms, or a third of the note if that is shorter: a 0.15 s note releases over
    // 50 ms.
    out[first + i] += gain * envelope(t, duration, 0.01, std::min(0.08, duration / 3)) *
                      oscillate(wave, phase, hz / kRate);
    phase += hz / kRate;
  }
}

// A drum hit: a falling sine (kick) or a burst of noise (snare, hat), with a quick decay.
void drum(Samples& out, double at, double pitch, double noiseMix, double decay, float gain,
          Rng& rng) {
  const size_t first = sampleCount(at);
  // After five decay times the hit is below 1% of its level, so cutting it there is barely heard.
  const size_t count = sampleCount(decay * 5);
  double phase = 0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double body = std::sin(2 * 3.14159265358979 * phase);
    // The pitch starts at three times its value and drops with a 20 ms time constant, so 55 Hz
    // begins at 165 Hz.
    phase += pitch * (1.0 + 2.0 * std::exp(-t / 0.02)) / kRate;
    const double s = (1 - noiseMix) * body + noiseMix * rng.noise();
    out[first + i] += static_cast<float>(gain * std::exp(-t / decay) * s);
  }
}

int degreeToNote(const TuneShape& shape, int degree) {
  const int n = static_cast<int>(shape.scale.size());
  // Rounds down for negative degrees too, where plain division would round towards zero: in a
  // seven-note scale degree -1 gives octave -1 and index 6, the scale's top note an octave down.
  const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
  return shape.root + 12 * octave + shape.scale[static_cast<size_t>(degree - octave * n)];
}

}  // namespace

double midiToHz(double midi) {
  // Note 69 is 440 Hz and 12 notes make an octave, so 81 is 880 Hz.
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

std::vector<int> scaleNamed(const std::string& name) {
  if (name == "major") return {0, 2, 4, 5, 7, 9, 11};
  if (name == "minor") return {0, 2, 3, 5, 7, 8, 10};
  if (name == "dorian") return {0, 2, 3, 5, 7, 9, 10};
  if (name == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
  if (name == "pentatonic") return {0, 2, 4, 7, 9};
  if (name == "blues") return {0, 3, 5, 6, 7, 10};
  throw std::runtime_error("unknown scale \"" + name + "\"");
}

double repeatLength(const TuneShape& shape) {
  // Sixteen bars of four beats: 32 s at 120 bpm.
  return 16 * 4 * 60.0 / shape.bpm;
}

Samples renderTune(const TuneShape& shape, double length, uint64_t seed) {
  // Checked before use, as bpm is a divisor and the sizes of the scale and progression serve in
  // divisions and remainders.
  if (shape.bpm <= 0 || shape.progression.empty() || shape.scale.empty())
    throw std::runtime_error("a tune needs a positive bpm, a scale and a progression");
  Rng rng(seed);
  const double beat = 60.0 / shape.bpm;
  const double bar = 4 * beat;
  const size_t total = sampleCount(length);
  // A circular tune renders a bar more, whose sound then wraps round onto the start.
  const size_t rendered = total + (shape.circular ? sampleCount(bar) : 0);
  // Separate buffers let each part have its own low-pass before the mix.
  Samples lead(rendered, 0.0f), bass(rendered, 0.0f), pad(rendered, 0.0f), drums(rendered, 0.0f);
  const int bars = static_cast<int>(std::ceil(length / bar));
  const int scaleSize = static_cast<int>(shape.scale.size());

  // Two eight-bar phrases, A and B, played A A B A: a tune, not a ramble.
  std::vector<std::vector<int>> phrases(2);
  // Both phrases are drawn before any drum uses the generator, so turning drums on or off leaves
  // the melody of a seed unchanged.
  for (auto& phrase : phrases) {
    int step = scaleSize;  // the melody walks around the key's second octave
    for (int b = 0; b < 8; ++b) {
      const int chord = shape.progression[static_cast<size_t>(b) % shape.progression.size()];
      for (int e = 0; e < 8; ++e) {
        if (e == 0) {
          // Land on the nearest tone of the bar's chord.
          const int base = chord + scaleSize;
          // Offsets are in scale degrees; in a seven-note scale -3 and -5 are the chord's fifth
          // and third an octave lower. With base 7 and step 10, both 9 and 11 are one away and 9
          // wins, being tried first.
          int best = base;
          for (int tone : {base, base + 2, base + 4, base - 3, base - 5})
            if (std::abs(tone - step) < std::abs(best - step)) best = tone;
          step = best;
        } else {
          step += rng.below(5) - 2;
          // Moves of up to two degrees either way are held to 5..17 in a seven-note scale.
          step = std::clamp(step, scaleSize - 2, 2 * scaleSize + 3);
        }
        // A bar's first note never rests. During a rest the melody still moves on silently, and
        // -1000 lies far outside its range.
        const bool rest = e != 0 && rng.uniform() < 0.22;
        phrase.push_back(rest ? -1000 : step);
      }
    }
  }

  const int order[] = {0, 1, 0, 0};
  for (int b = 0; b < bars; ++b) {
    const double t0 = b * bar;
    const int chord = shape.progression[static_cast<size_t>(b) % shape.progression.size()];
    for (int tone : {0, 2, 4})
      note(pad, t0, bar, midiToHz(degreeToNote(shape, chord + tone)), shape.pad, 0.12f);
    // The bass sits an octave below the chord's root and plays a fifth above that, 1.5 times the
    // frequency, on every second beat.
    const double bassHz = midiToHz(degreeToNote(shape, chord) - 12);
    for (int q = 0; q < 4; ++q)
      note(bass, t0 + q * beat, beat * 0.9, q % 2 == 0 ? bassHz : bassHz * 1.5, shape.bass, 0.35f);
    // Bar 17 is in the third group of eight, so it plays phrase B.
    const auto& phrase = phrases[static_cast<size_t>(order[(b / 8) % 4])];
    for (int e = 0; e < 8; ++e) {
      const int step = phrase[static_cast<size_t>((b % 8) * 8 + e)];
      // Swing delays only the off-beat eighths: at 120 bpm a swing of 0.2 makes them 0.05 s late.
      const double at = t0 + e * beat / 2 + (e % 2 == 1 ? shape.swing * beat / 2 : 0.0);
      if (step > -1000)
        note(lead, at, beat * 0.45, midiToHz(degreeToNote(shape, step)), shape.lead, 0.22f);
    }
    if (shape.drums) {
      for (int q = 0; q < 4; ++q) {
        if (q % 2 == 0)
          drum(drums, t0 + q * beat, 55, 0.1, 0.08, 0.6f, rng);
        else
          drum(drums, t0 + q * beat, 180, 0.7, 0.05, 0.35f, rng);
        // The hat falls between beats with the same swing as the lead, so the two stay together.
        drum(drums, t0 + q * beat + beat / 2 + shape.swing * beat / 2, 0, 1.0, 0.012, 0.12f, rng);
      }
    }
  }
  lowPass(lead, shape.leadCutoff);
  lowPass(pad, shape.padCutoff);
  lowPass(bass, 900);
  Samples out(rendered, 0.0f);
  add(out, pad, 0);
  add(out, bass, 0);
  add(out, lead, 0);
  add(out, drums, 0);
  if (shape.circular) {
    // Notes still sounding past the end are added to the opening, as they would be heard on the
    // next pass. No fade follows, since it would break the loop.
    for (size_t i = total; i < rendered; ++i)
      out[i - total] += out[i];
    out.resize(total);
    return out;
  }
  // The tune closes by fading out, so a looping source breathes between passes.
  for (size_t i = 0; i < total; ++i)
    out[i] *= envelope(static_cast<double>(i) / kRate, length, 0.02, std::min(1.5, length / 4));
  return out;
}

}  // namespace sounds
