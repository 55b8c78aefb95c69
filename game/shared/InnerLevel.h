#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"

namespace game {

// One leg of a level.
struct InnerLevel {
  // Shown when the leg starts; empty: the leg starts without an objective.
  std::string objectiveText;
  const engine::AudioClip* objectiveSound = nullptr;  // optional
  // Destination of the leg: a bus stop, a station or a parking bay.
  engine::ObjectHandle parking;
};

}  // namespace game
