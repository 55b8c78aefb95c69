#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "engine/render/Bindings.h"

// The player's bindings file comes from outside: any bytes give the defaults with a problem, or
// the player's set; the default file's reader either reads it or throws BindingsError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::Bindings defaults =
      engine::loadDefaultBindings(std::filesystem::path(R62_CONTENT_DIR) / "input/bindings.json");
  static fuzzing::FuzzFile input("bindings.json");
  const auto& file = input.write(data, size);
  const engine::PlayerBindings player = engine::loadPlayerBindings(defaults, file);
  if (!player.problem.empty() && !(player.bindings == defaults)) __builtin_trap();
  try {
    (void)engine::loadDefaultBindings(file);
  } catch (const engine::BindingsError&) {
  }
  return 0;
}
