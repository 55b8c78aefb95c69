#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFolder.h"

// sprites/recipes.json gives the sprites' borders: any bytes give borders or a warning, and a
// sprite without a picture still draws plain.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzFile input("recipes.json");
  input.write(data, size);
  engine::Log log;
  engine::SpriteFolder folder(input.dir(), log);
  if (folder.find("Button") != nullptr) __builtin_trap();  // there is no picture
  return 0;
}
