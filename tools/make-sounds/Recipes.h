#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/make-sounds/Synth.h"

// A clip's recipe (one entry of content/sounds/recipes.json) turned into samples. A recipe is
// one layer or {"layers": [...]} of them, each with a "kind" and its parameters; see
// docs/sounds.md for the kinds. Problems throw std::runtime_error naming the parameter.
namespace sounds {

// Speaks a "voice" layer's text in at most `seconds`; the generator gives espeak-ng, tests a
// stand-in.
using Speaker = std::function<Samples(const nlohmann::json& layer, double seconds)>;

// Exactly `length` seconds of the clip, normalised to its "level" (default 0.7). A recipe with
// "loop": true loops seamlessly; others fade in and out over a few milliseconds. A tune with
// "repeat": true is instead a seamless loop of sixteen bars, which the game plays round and
// round for the clip's length (a long station in little memory).
Samples renderClip(const nlohmann::json& recipe, double length, uint64_t seed,
                   const Speaker& speak);

}  // namespace sounds
