#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "app/HudActions.h"
#include "engine/content/ContentError.h"

// hud-actions.json: any bytes give the actions or a ContentError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzFile input("hud-actions.json");
  try {
    (void)app::HudActions::load(input.write(data, size));
  } catch (const engine::ContentError&) {
  }
  return 0;
}
