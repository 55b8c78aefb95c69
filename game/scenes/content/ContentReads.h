#pragma once

#include <string_view>
#include <vector>

#include "engine/content/ContentNode.h"
#include "engine/core/Math.h"
#include "engine/core/Visual.h"

namespace game {

// Reads shared by the game's content loaders, on top of engine::ContentNode.

// A list of exactly two numbers, each within [min, max].
engine::Vec2 readVec2(const engine::ContentNode& node, std::string_view key, float min, float max);
// A list of three numbers, each within [min, max].
engine::Vec3 readVec3(const engine::ContentNode& node, std::string_view key, float min, float max);
// A list of texts, none empty.
std::vector<std::string> readNames(const engine::ContentNode& node, std::string_view key);
// A required text that may not be empty.
std::string readName(const engine::ContentNode& node, std::string_view key);

// The member "shape": box, cylinder, sphere or capsule.
engine::Visual::Shape readShape(const engine::ContentNode& node);

// Largest coordinate a content position may hold, in metres.
inline constexpr float kWorldExtent = 100000.0f;

}  // namespace game
