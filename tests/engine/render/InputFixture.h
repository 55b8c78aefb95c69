#pragma once

#include "engine/render/Bindings.h"

namespace render_test {

// The game's shipped default bindings.
inline const engine::Bindings& defaultBindings() {
  static const engine::Bindings bindings =
      engine::loadDefaultBindings(ROUTE62_CONTENT_DIR "/input/bindings.json");
  return bindings;
}

}  // namespace render_test
