#pragma once

#include <string>
#include <vector>

#include "game/scenes/content/GameplayContent.h"
#include "game/shared/ObjectTemplate.h"

namespace engine {
class SceneObject;
class WalkCycle;
}  // namespace engine

namespace game {

// Templates of the passenger figures: each builds a figure tagged "Passenger" with a kinematic
// body and a box collider, an animation controller reacting to "walk" and "sit", and a waypoint
// mover kept switched off until it should walk.
std::vector<ObjectTemplate> figureTemplates(const GameplayContent& g,
                                            const std::vector<FigureContent>& figures);

// A person model at `height` on `o`: the body, and each limb a child at its pivot, swung by the
// engine::WalkCycle it returns (its stride and swings are the caller's to set).
engine::WalkCycle& dressFigure(engine::SceneObject& o, const std::string& model, float height,
                               engine::Color color);

// The coin a paying passenger leaves: a sparkle under the given parent that removes itself.
ObjectTemplate coinTemplate(const GameplayContent& g);

}  // namespace game
