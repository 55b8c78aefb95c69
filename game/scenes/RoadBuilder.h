#pragma once

#include "game/scenes/content/EnvironmentContent.h"
#include "game/scenes/content/RoadContent.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

// Builds a level's road furniture under a "Road" child of the level object, as the road rules
// expect it (docs/road-objects.md): check posts ("CheckPost1"...), pedestrians on path carts
// ("Pedestrian1/Walkway/Pedestrian"), traffic ("Traffic1/Car" on "Traffic1/Route"), fences
// ("Fence1/Segment1"...) and props named by their kind ("gasCylinder1"...). Every object has a
// visible shape. Nothing is built for a level without furniture.
void buildRoadFurniture(engine::Engine& engine, const RoadCatalogue& catalogue,
                        const LevelRoadContent& road, const EnvironmentContent& env,
                        engine::SceneObject& level);

}  // namespace game
