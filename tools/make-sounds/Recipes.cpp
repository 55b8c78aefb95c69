/*
 * Turns a JSON recipe into finished samples. The kind of each layer picks a generator, the parts
 * are mixed at their own offsets and gains, and the mix is folded into a loop or faded at its
 * ends, then scaled to its level. The noisy generators share one random sequence in layer order,
 * so adding or moving such a layer changes the sound of those after it; a tune starts afresh from
 * the clip's seed. A repeating tune skips the mixing and is rendered alone.
 */
#include "tools/make-sounds/Recipes.h"

#include <cmath>
#include <stdexcept>

#include "tools/make-sounds/Tune.h"

namespace sounds {

namespace {

using nlohmann::json;

// A missing key gives the fallback, while a value of the wrong type throws instead of being
// ignored. The contains check must come first, because operator[] on a const json needs the key to
// exist.
double number(const json& layer, const char* key, double fallback) {
  if (!layer.contains(key)) return fallback;
  if (!layer[key].is_number()) throw std::runtime_error(std::string(key) + " is not a number");
  return layer[key].get<double>();
}

Wave waveNamed(const json& layer, const char* key, Wave fallback) {
  if (!layer.contains(key)) return fallback;
  const std::string name = layer[key].get<std::string>();
  if (name == "sine") return Wave::Sine;
  if (name == "saw") return Wave::Saw;
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  throw std::runtime_error(std::string(key) + ": unknown wave \"" + name + "\"");
}

// Frequencies of a note: one number or a chord.
std::vector<double> pitches(const json& value) {
  if (value.is_number()) return {value.get<double>()};
  return value.get<std::vector<double>>();
}

// "tone": notes [at, duration, hz or [hz...]] of a wave, with detuned copies, vibrato and a
// low-pass: beeps, horns, chimes, stings.
Samples tone(const json& layer, double length) {
  Samples out(sampleCount(length), 0.0f);
  const Wave wave = waveNamed(layer, "wave", Wave::Saw);
  const double attack = number(layer, "attack", 0.01);
  const double release = number(layer, "release", 0.05);
  const double decay = number(layer, "decay", 0);  // 0: held
  const double vibratoHz = number(layer, "vibratoHz", 5);
  const double vibrato = number(layer, "vibrato", 0);
  const double detune = number(layer, "detune", 0);  // cents between copies
  const double glide = number(layer, "glide", 0);    // pitch ratio reached by the note's end
  // Notes are summed into one buffer, so chords and overlapping notes may go past 1; renderClip
  // scales the final mix.
  for (const json& n : layer.at("notes")) {
    const double at = n.at(0).get<double>();
    const double duration = n.at(1).get<double>();
    for (double hz : pitches(n.at(2))) {
      // The copies lie `detune` cents below, at and above the note. 1200 cents are an octave, so
      // 12 cents give a ratio of about 1.007. With no detune only the middle copy plays.
      for (double copy : {-1.0, 0.0, 1.0}) {
        if (detune == 0 && copy != 0) continue;
        const double ratio = std::pow(2.0, copy * detune / 1200);
        // Different starting phases keep the copies from all beginning in step. The negative one
        // is fine, since oscillate wraps the phase.
        double phase = copy * 0.31;
        const size_t first = sampleCount(at);
        for (size_t i = 0; i < sampleCount(duration) && first + i < out.size(); ++i) {
          const double t = static_cast<double>(i) / kRate;
          double g = envelope(t, duration, attack, release);
          if (decay > 0) g *= std::exp(-t / decay);
          // The bend is geometric: a glide of 0.5 ends an octave down and stands at about 0.71
          // halfway. Zero means no glide.
          const double bend = glide != 0 ? std::pow(glide, t / duration) : 1.0;
          // Cycles per sample at this instant. Adding them up in phase keeps the wave unbroken
          // while vibrato and glide move the pitch.
          const double step =
              hz * ratio * bend * (1 + vibrato * std::sin(2 * kPi * vibratoHz * t)) / kRate;
          out[first + i] += static_cast<float>(g * oscillate(wave, phase, step));
          phase += step;
        }
      }
    }
  }
  // The filter runs once over the sum of the notes, so its state carries on from one note to the
  // next.
  if (layer.contains("cutoff")) lowPass(out, number(layer, "cutoff", 0));
  return out;
}

// "bells": struck notes [at, hz] made of inharmonic partials that ring out: coins, registers.
Samples bells(const json& layer, double length) {
  Samples out(sampleCount(length), 0.0f);
  const double decay = number(layer, "decay", 0.25);
  const double partials[][2] = {{1.0, 1.0}, {2.76, 0.5}, {5.40, 0.25}, {8.93, 0.12}};
  for (const json& n : layer.at("notes")) {
    const size_t first = sampleCount(n.at(0).get<double>());
    const double hz = n.at(1).get<double>();
    // A struck note has no duration of its own; it rings until the layer ends.
    for (size_t i = 0; first + i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      double s = 0;
      // Higher partials die away sooner: with a decay of 0.25 s the 2.76 partial has a time
      // constant of about 0.09 s, so the tone grows purer as it rings.
      for (const auto& [ratio, gain] : partials)
        s += gain * std::exp(-t * ratio / decay) * std::sin(2 * kPi * hz * ratio * t);
      // A 2 ms ramp softens the strike.
      out[first + i] += static_cast<float>(s * std::min(1.0, t / 0.002));
    }
  }
  return out;
}

// "noise": filtered noise with an envelope, an optional sweeping band and a slow swell; "drops"
// scatters short clicks in it (rain). In a loop the swell turns a whole number of times.
Samples noise(const json& layer, double length, double loopLength, Rng& rng) {
  Samples out(sampleCount(length), 0.0f);
  for (float& x : out)
    x = rng.noise();
  const double drops = number(layer, "drops", 0);
  // `drops` counts per second and a fraction rounds up: 0.5 over 3 s gives 1.5, so two drops fall.
  for (double k = 0; k < drops * length; ++k) {
    const size_t at = static_cast<size_t>(rng.uniform() * static_cast<double>(out.size()));
    const float gain = static_cast<float>(2 + 4 * rng.uniform());
    // 60 samples are about 2.7 ms, by which time the click has faded to under 1% of its gain.
    for (size_t i = 0; i < 60 && at + i < out.size(); ++i)
      out[at + i] += gain * std::exp(-static_cast<float>(i) / 12.0f) * rng.noise();
  }
  if (layer.contains("band")) {
    const double from = number(layer, "band", 1000);
    const double to = number(layer, "bandTo", from);
    const double q = number(layer, "q", 2);
    // The centre moves by equal ratios in equal times: from 500 to 2000 Hz it passes 1000 Hz
    // halfway. Without "bandTo" it stays put.
    bandPass(
        out, [&](double t) { return from * std::pow(to / from, t / length); }, q);
  }
  if (layer.contains("lowpass")) lowPass(out, number(layer, "lowpass", 0));
  if (layer.contains("highpass")) highPass(out, number(layer, "highpass", 0));
  const double swell = number(layer, "swell", 0);
  const double swellPeriod = number(layer, "swellPeriod", 6);
  // Rounded to whole turns so the swell meets itself at the loop point: a 20 s loop with a 6 s
  // period gets 3 turns. Very short loops still get one.
  const double turns = std::max(1.0, std::round(loopLength / swellPeriod));
  const double attack = number(layer, "attack", 0);
  const double release = number(layer, "release", 0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Both sines turn a whole number of times in loopLength, and the weights keep the sum between
    // 0 and 1. `swell` then sets how far the level follows it, with 0 leaving it steady.
    const double lfo = 0.5 + 0.3 * std::sin(2 * kPi * turns * t / loopLength) +
                       0.2 * std::sin(2 * kPi * (turns + 1) * t / loopLength + 1.3);
    const double g = (1 - swell) + swell * lfo;
    out[i] *= static_cast<float>(g) *
              (attack > 0 || release > 0 ? envelope(t, length, attack, release) : 1.0f);
  }
  return out;
}

// "thump": a sine falling from "from" to "to" Hz under a burst of low noise: hits, doors.
Samples thump(const json& layer, double length, Rng& rng) {
  Samples out(sampleCount(length), 0.0f);
  const double from = number(layer, "from", 120);
  const double to = number(layer, "to", 40);
  const double decay = number(layer, "decay", 0.12);
  const double grit = number(layer, "grit", 0.5);
  double phase = 0;
  double y = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch drops with a 50 ms time constant: from 120 towards 40 Hz it is near 69 Hz after 50
    // ms. Summing cycles keeps the sine continuous as it falls.
    phase += (to + (from - to) * std::exp(-t / 0.05)) / kRate;
    // A one-pole low-pass that leaves the noise at about a third of its strength, which the factor
    // 3 in the mix makes up for.
    y += 0.2 * (rng.noise() - y);
    const double s = (1 - grit) * std::sin(2 * kPi * phase) + grit * 3 * y;
    out[i] = static_cast<float>(std::exp(-t / decay) * s * std::min(1.0, t / 0.001));
  }
  return out;
}

// "engine": a starter cranking in pulses ("crank" seconds), then the engine catches and its
// firing hum rises to "idle" Hz.
Samples engine(const json& layer, double length, Rng& rng) {
  Samples out(sampleCount(length), 0.0f);
  const double crank = number(layer, "crank", 0.8);
  const double idle = number(layer, "idle", 32);
  const double crankHz = number(layer, "crankHz", 9);
  double phase = 0;
  double rumble = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The rumble runs through both phases, so the noise does not restart when the engine catches.
    rumble += 0.08 * (rng.noise() - rumble);
    double s;
    if (t < crank) {
      // Cubing narrows each swell into a distinct push while keeping it between 0 and 1; crankHz
      // is the number of pushes a second.
      const double pulse = std::pow(0.5 + 0.5 * std::sin(2 * kPi * crankHz * t), 3.0);
      s = pulse * (0.6 * std::sin(2 * kPi * 70 * t) + 4 * rumble);
    } else {
      // The hum begins at 1.1 times idle, dips a little below it and settles there: an idle of 32
      // starts at 35.2 Hz.
      const double since = t - crank;
      const double hz =
          idle * (0.6 + 0.4 * (1 - std::exp(-since / 0.3))) + idle * 0.5 * std::exp(-since / 0.15);
      phase += hz / kRate;
      // One cycle of phase is one firing. The fourth power turns the sine into short thumps, which
      // also gate the rumble below.
      const double firing = std::pow(0.5 + 0.5 * std::sin(2 * kPi * phase), 4.0);
      s = 0.8 * firing + 0.3 * std::sin(2 * kPi * phase * 2) + 3 * rumble * firing;
      // The engine catches at half level and reaches full level 50 ms later.
      s *= std::min(1.0, 0.5 + since / 0.1);
    }
    out[i] = static_cast<float>(s);
  }
  lowPass(out, number(layer, "cutoff", 1800));
  return out;
}

// "chirps": little rising or falling whistles at random times (birds).
Samples chirps(const json& layer, double length, Rng& rng) {
  Samples out(sampleCount(length), 0.0f);
  const double rate = number(layer, "perSecond", 2);
  const double low = number(layer, "low", 2500);
  const double high = number(layer, "high", 5000);
  // Each pass makes one group of one to three equal whistles. The order of the random draws is
  // part of the sound, so swapping them changes the clips that use this kind.
  for (double k = 0; k < rate * length; ++k) {
    const double at = rng.uniform() * length;
    const double hz = low + (high - low) * rng.uniform();
    // Pitch ratio reached by the whistle's end: under 1 it falls, over 1 it rises.
    const double sweep = 0.7 + 0.6 * rng.uniform();
    const double dur = 0.05 + 0.1 * rng.uniform();
    const int repeats = 1 + rng.below(3);
    for (int r = 0; r < repeats; ++r) {
      // Starts are 1.4 durations apart, which leaves a gap of 0.4 of a duration between repeats.
      const size_t first = sampleCount(at + r * dur * 1.4);
      double phase = 0;
      for (size_t i = 0; i < sampleCount(dur) && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += hz * std::pow(sweep, t / dur) / kRate;
        // The half-sine envelope is zero at both ends, so whistles begin and stop without a click.
        out[first + i] += static_cast<float>(std::sin(kPi * t / dur) * std::sin(2 * kPi * phase));
      }
    }
  }
  return out;
}

TuneShape tuneShape(const json& layer) {
  // Each setting falls back to the value already in the shape, so the defaults live in TuneShape
  // alone. The circular flag is not read from the recipe; renderClip sets it.
  TuneShape shape;
  shape.root = static_cast<int>(number(layer, "root", shape.root));
  if (layer.contains("scale")) shape.scale = scaleNamed(layer["scale"].get<std::string>());
  if (layer.contains("progression"))
    shape.progression = layer["progression"].get<std::vector<int>>();
  shape.bpm = number(layer, "bpm", shape.bpm);
  shape.lead = waveNamed(layer, "lead", shape.lead);
  shape.bass = waveNamed(layer, "bass", shape.bass);
  shape.pad = waveNamed(layer, "pad", shape.pad);
  shape.leadCutoff = number(layer, "leadCutoff", shape.leadCutoff);
  shape.padCutoff = number(layer, "padCutoff", shape.padCutoff);
  shape.drums = layer.value("drums", shape.drums);
  shape.swing = number(layer, "swing", shape.swing);
  return shape;
}

// `length` runs from the layer's start to the end of the rendered buffer, loop overlap included,
// while loopLength is the clip's own length.
Samples layerSamples(const json& layer, double length, double loopLength, Rng& rng, uint64_t seed,
                     const Speaker& speak) {
  const std::string kind = layer.at("kind").get<std::string>();
  if (kind == "tone") return tone(layer, length);
  if (kind == "bells") return bells(layer, length);
  if (kind == "noise") return noise(layer, length, loopLength, rng);
  if (kind == "thump") return thump(layer, length, rng);
  if (kind == "engine") return engine(layer, length, rng);
  if (kind == "chirps") return chirps(layer, length, rng);
  if (kind == "tune") return renderTune(tuneShape(layer), length, seed);
  // Speech must end within the clip itself, without the overlap: starting at 1 s in a 5 s clip, it
  // gets 4 s.
  if (kind == "voice") return speak(layer, loopLength - number(layer, "at", 0));
  throw std::runtime_error("unknown kind \"" + kind + "\"");
}

}  // namespace

Samples renderClip(const json& recipe, double length, uint64_t seed, const Speaker& speak) {
  if (!recipe.is_object()) throw std::runtime_error("a recipe is an object");
  // This path ignores the length asked for and returns one pass of the tune, whose size follows
  // from its bpm.
  if (recipe.value("repeat", false)) {
    if (recipe.value("kind", "") != "tune") throw std::runtime_error("only a tune can repeat");
    TuneShape shape = tuneShape(recipe);
    shape.circular = true;
    Samples out = renderTune(shape, repeatLength(shape), seed);
    normalize(out, static_cast<float>(number(recipe, "level", 0.7)));
    return out;
  }
  const bool loop = recipe.value("loop", false);
  // A loop is rendered longer by a quarter of its length, at most 1 s, to have a tail to fold
  // back: a 2 s clip renders 2.5 s.
  const double overlap = loop ? std::min(1.0, length / 4) : 0.0;
  const double rendered = length + overlap;
  Rng rng(seed);
  Samples out(sampleCount(rendered), 0.0f);
  // A recipe without "layers" is its own single layer, so "at" and "gain" work there too.
  const json layers = recipe.contains("layers") ? recipe["layers"] : json::array({recipe});
  for (const json& layer : layers) {
    const double at = number(layer, "at", 0);
    Samples part = layerSamples(layer, rendered - at, length, rng, seed, speak);
    add(out, part, sampleCount(at), static_cast<float>(number(layer, "gain", 1)));
  }
  // A loop gets no fades, as they would leave a dip at the seam. Other clips start and end at or
  // near zero to avoid clicks.
  if (loop) {
    foldLoop(out, sampleCount(length), sampleCount(overlap));
  } else {
    for (size_t i = 0; i < out.size(); ++i)
      out[i] *= envelope(static_cast<double>(i) / kRate, length, 0.003, 0.01);
  }
  // Scaling comes last, because mixing, folding and fading all change the peak.
  normalize(out, static_cast<float>(number(recipe, "level", 0.7)));
  return out;
}

}  // namespace sounds
