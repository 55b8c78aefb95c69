/*
 * Finds the front graphic under a screen point and passes a click to the button it belongs to.
 * Graphics that are inactive, are not raycast targets, miss the point or are shut out by an
 * opacity group are dropped before draw orders are compared. Only the front one counts, so a
 * graphic with no button blocks a button behind it.
 */
#include "engine/ui/HitTest.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Drawing order of an object: its top element's draw layer, its root's creation index, then the
// sibling indexes down to it.
struct DrawOrder {
  int layer = 0;
  std::vector<uint64_t> path;
  bool operator>(const DrawOrder& o) const {
    // Paths compare lexicographically: {2, 0, 5} beats {2, 0}, so a child lies over its parent,
    // and {2, 1} beats both, so a later sibling covers an earlier one's whole subtree.
    return layer != o.layer ? layer > o.layer : path > o.path;
  }
};

DrawOrder drawOrder(const SceneObject& object) {
  DrawOrder order{RectTransform::drawLayerOf(object), {}};
  const SceneObject* o = &object;
  for (; o->parent() != nullptr; o = o->parent())
    order.path.push_back(o->siblingIndex());
  // The loop stops at the root, which is ranked by creation index instead of sibling index.
  order.path.push_back(o->creationIndex());
  // The climb collected the leaf first, but the comparison must start at the root.
  std::reverse(order.path.begin(), order.path.end());
  return order;
}

}  // namespace

Graphic* raycastAt(Engine& engine, Vec2 screenPoint) {
  Graphic* best = nullptr;
  DrawOrder bestOrder;
  for (Graphic* g : engine.findObjectsOfType<Graphic>()) {
    if (!g->activeAndEnabled() || !g->raycastTarget) continue;
    const auto* rect = g->object().getComponent<RectTransform>();
    if (rect == nullptr || !rect->screenRect().contains(screenPoint)) continue;
    if (!OpacityGroup::allowsRaycasts(g->object())) continue;
    DrawOrder order = drawOrder(g->object());
    if (best == nullptr || order > bestOrder) {
      best = g;
      bestOrder = std::move(order);
    }
  }
  return best;
}

Button* buttonAt(Engine& engine, Vec2 screenPoint) {
  Graphic* hit = raycastAt(engine, screenPoint);
  // The search goes up through the parents, so hitting a label inside a button finds that button.
  return hit == nullptr ? nullptr : hit->object().getComponentInParent<Button>();
}

bool clickAt(Engine& engine, Vec2 screenPoint) {
  Button* button = buttonAt(engine, screenPoint);
  // False also when a button was hit but is not interactable.
  return button != nullptr && button->click();
}

}  // namespace engine
