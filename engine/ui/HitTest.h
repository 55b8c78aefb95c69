#pragma once

#include "engine/core/Math.h"

namespace engine {

class Button;
class Engine;
class Graphic;

// The topmost graphic under a screen point (pixels, origin bottom-left) that takes the pointer:
// active, enabled, a raycast target with a rectangle that holds the point, and no opacity group
// above it letting the pointer through. Later in the hierarchy (pre-order, roots in creation
// order) is drawn on top.
Graphic* raycastAt(Engine& engine, Vec2 screenPoint);
// The button that a press at the point reaches: the nearest button at or above the topmost
// graphic. Null when the point hits nothing or a graphic outside any button (a cover).
Button* buttonAt(Engine& engine, Vec2 screenPoint);
// Presses the button under the point; returns whether a click ran.
bool clickAt(Engine& engine, Vec2 screenPoint);

}  // namespace engine
