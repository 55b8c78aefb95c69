#pragma once

#include <vector>

#include "game/scenes/content/GameplayContent.h"
#include "game/shared/ObjectTemplate.h"

namespace game {

// Templates of the passenger figures: each builds a figure tagged "Passenger" with a kinematic
// body and a box collider, an animation controller reacting to "walk" and "sit", and a waypoint
// mover kept switched off until it should walk.
std::vector<ObjectTemplate> figureTemplates(const GameplayContent& g,
                                            const std::vector<FigureContent>& figures);

// The coin a paying passenger leaves: a sparkle under the given parent that removes itself.
ObjectTemplate coinTemplate(const GameplayContent& g);

}  // namespace game
