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

// Drawing order of an object: its root's creation index, then the sibling indexes down to it.
std::vector<uint64_t> drawOrder(const SceneObject& object) {
  std::vector<uint64_t> path;
  const SceneObject* o = &object;
  for (; o->parent() != nullptr; o = o->parent())
    path.push_back(o->siblingIndex());
  path.push_back(o->creationIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

Graphic* raycastAt(Engine& engine, Vec2 screenPoint) {
  Graphic* best = nullptr;
  std::vector<uint64_t> bestOrder;
  for (Graphic* g : engine.findObjectsOfType<Graphic>()) {
    if (!g->activeAndEnabled() || !g->raycastTarget) continue;
    const auto* rect = g->object().getComponent<RectTransform>();
    if (rect == nullptr || !rect->screenRect().contains(screenPoint)) continue;
    if (!OpacityGroup::allowsRaycasts(g->object())) continue;
    std::vector<uint64_t> order = drawOrder(g->object());
    if (best == nullptr || order > bestOrder) {
      best = g;
      bestOrder = std::move(order);
    }
  }
  return best;
}

Button* buttonAt(Engine& engine, Vec2 screenPoint) {
  Graphic* hit = raycastAt(engine, screenPoint);
  return hit == nullptr ? nullptr : hit->object().getComponentInParent<Button>();
}

bool clickAt(Engine& engine, Vec2 screenPoint) {
  Button* button = buttonAt(engine, screenPoint);
  return button != nullptr && button->click();
}

}  // namespace engine
