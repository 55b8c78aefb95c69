#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "game/scenes/content/ModeContent.h"

namespace testing_support {

// Gives the engine the mode table of the shipped content, as the game's set-up does, for tests
// that build components by hand instead of loading a scene. Needs R62_CONTENT_DIR and
// r62_scene_content.
inline void useShippedModes(engine::Engine& engine) {
  static const game::ModeTable shipped = game::loadModes(R62_CONTENT_DIR "/modes.json");
  engine.provide(std::make_shared<game::ModeTable>(shipped));
}

}  // namespace testing_support
