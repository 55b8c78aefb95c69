#pragma once

#include <string>

#include "tools/make-sounds/Synth.h"

namespace sounds {

// The samples as an Ogg Vorbis file (mono, kRate) at VBR `quality` (-0.1..1). The stream's serial
// number is fixed, so the same samples give the same bytes.
std::string encodeOggVorbis(const Samples& samples, float quality);

}  // namespace sounds
