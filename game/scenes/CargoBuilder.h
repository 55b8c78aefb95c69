#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/scenes/GameContent.h"

namespace game {

// A level's cargo under `level`: "Cargo/<zone>" for each drop or park zone (hidden until a leg
// or a towed trailer leads to it) and, for each trailer, "Cargo/<trailer>" (on layer 19) with
// its park spot "Cargo/<trailer>Spot", the coupling zone on it, "<trailer>Spot/CouplingZone", and
// the camera of its coupling cut-scene, "Cargo/<trailer>CutsceneCamera".
// Returns the "Cargo" object, or null when the level has no cargo.
engine::SceneObject* buildCargo(engine::Engine& engine, const GameContent& content,
                                engine::SceneObject& level, const LevelCargoContent& cargo,
                                const EnvironmentContent& environment);

}  // namespace game
