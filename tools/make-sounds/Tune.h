#pragma once

#include <string>
#include <vector>

#include "tools/make-sounds/Synth.h"

namespace sounds {

// A procedural tune: a chord progression held by a pad, a bass line on the chord roots and a
// melody that walks the scale from a seed, landing on chord tones at the start of each bar.
struct TuneShape {
  int root = 57;  // MIDI note of the key (57: A3)
  std::vector<int> scale = {0, 2, 4, 5, 7, 9, 11};
  std::vector<int> progression = {0, 4, 5, 3};  // scale degrees, one chord a bar
  double bpm = 100;
  Wave lead = Wave::Square;
  Wave bass = Wave::Triangle;
  Wave pad = Wave::Saw;
  double leadCutoff = 3000;
  double padCutoff = 1200;
  bool drums = true;
  double swing = 0;  // 0..0.5: how late the off-beat eighths come
  // A seamless loop: notes ringing past the end sound at the start, and nothing fades out.
  bool circular = false;
};

// `length` seconds of the tune (for a circular one, give whole bars: see repeatLength).
Samples renderTune(const TuneShape& shape, double length, uint64_t seed);
// Sixteen bars (two phrases): the length of a tune that repeats.
double repeatLength(const TuneShape& shape);

// Scales by name: "major", "minor", "dorian", "mixolydian", "pentatonic", "blues".
std::vector<int> scaleNamed(const std::string& name);
double midiToHz(double note);

}  // namespace sounds
