#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "engine/audio/sdl/SoundFiles.h"

// sounds/recipes.json says which sounds repeat: any bytes give a set, or none with a problem.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzFile input("recipes.json");
  input.write(data, size);
  std::string problem;
  const auto repeats = engine::repeatingSounds(input.dir(), problem);
  if (!problem.empty() && !repeats.empty()) __builtin_trap();
  return 0;
}
