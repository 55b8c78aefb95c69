#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Visual;
}  // namespace engine

namespace game {

// Draws the whole model `file` on `o` stretched to fill the box `size` centred on the object, so
// content keeps sizing things by their boxes (as their colliders are) whatever units a model was
// made in. Parts of the model's "Paint" material take `color`.
engine::Visual& addFittedModel(engine::SceneObject& o, const std::string& file, engine::Vec3 size,
                               engine::Color color);

// The same for one node of the model, in the node's own space (a car's body, its wheel).
engine::Visual& addFittedModelNode(engine::SceneObject& o, const std::string& file,
                                   std::string_view node, engine::Vec3 size, engine::Color color);

// The extents of a node's meshes in its own space (the file must have the node).
engine::Vec3 modelNodeExtent(const std::string& file, std::string_view node);

}  // namespace game
