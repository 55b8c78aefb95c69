#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle in screen pixels (origin bottom-left) or local units.
struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// Places an interface element inside its parent's rectangle (the nearest ancestor with one, or
// the screen for a top element): the anchors pick a box of the parent (fractions), the pivot is
// the element's own reference point (fractions of its size), the anchored position puts the pivot
// relative to the anchor box, and the size is the anchor box's size plus `sizeDelta`. The
// object's local scale scales the element about its pivot. The transform's local position is not
// used by the layout: an element is moved by its anchored position.
class RectTransform : public Component {
 public:
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  // For a top element: when set, the screen is laid out in units in which this size just fits
  // (the smaller of the width and height ratios), so the interface scales with the window and
  // keeps its shape; zero: screen pixels.
  Vec2 referenceSize{0, 0};
  // For a top element: elements of a lower layer are drawn first and lie under those of a higher
  // one (a marker pinned to the world under the panels); within a layer, creation order.
  int drawLayer = 0;

  // The draw layer of the top element `object` lies in (0 when it lies in none).
  static int drawLayerOf(const SceneObject& object);

  // Sets fixed-size anchors at one point of the parent.
  void anchorAt(Vec2 anchor) { anchorMin = anchorMax = anchor; }
  // Stretches the element over the parent's whole rectangle.
  void stretch();

  // The element's rectangle in its own units, relative to the pivot.
  Rect rect() const;
  // The element's rectangle on the screen, in pixels.
  Rect screenRect() const;
  // Converts a screen point to the element's own units (relative to the pivot); false when the
  // element is scaled to nothing.
  bool screenPointToLocal(Vec2 screenPoint, Vec2& local) const;

 private:
  // How the element's own units map to the screen: screen = origin + local * scale.
  struct Placement {
    Rect local;
    Vec2 origin;
    Vec2 scale;
  };
  Placement place() const;
};

}  // namespace engine
