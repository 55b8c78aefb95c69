/*
 * Works out where an interface element lies on the screen. place() recurses up through the
 * ancestors that have a rectangle until the top one, which is laid out against the screen, and the
 * public rectangle and point queries convert its result. Nothing is cached, so each such query
 * walks the chain again and sees current values.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace engine {

int RectTransform::drawLayerOf(const SceneObject& object) {
  const RectTransform* top = nullptr;
  // Keeps overwriting on the way up, so the outermost rectangle wins and layers set further down
  // are ignored.
  for (const SceneObject* o = &object; o != nullptr; o = o->parent())
    if (const auto* rect = o->getComponent<RectTransform>()) top = rect;
  return top != nullptr ? top->drawLayer : 0;
}

void RectTransform::stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

RectTransform::Placement RectTransform::place() const {
  Placement parent;
  const RectTransform* parentRect = nullptr;
  for (SceneObject* o = object().parent(); o != nullptr && parentRect == nullptr; o = o->parent())
    parentRect = o->getComponent<RectTransform>();
  if (parentRect != nullptr) {
    parent = parentRect->place();
  } else {
    const Screen& screen = object().engine().service<Screen>();
    const Vec2 pixels{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    float fit = 1;
    if (referenceSize.x > 0 && referenceSize.y > 0)
      fit = std::min(pixels.x / referenceSize.x, pixels.y / referenceSize.y);
    // A 1600 by 1200 screen with reference 800 by 400 gives fit min(2, 3) = 2, so the root
    // measures 800 by 600 units.
    parent.local = {{0, 0}, pixels / fit};
    parent.origin = {0, 0};
    parent.scale = {fit, fit};
  }
  const Vec2 parentSize = parent.local.size();
  const Vec2 boxMin = parent.local.min + parentSize * anchorMin;
  const Vec2 boxMax = parent.local.min + parentSize * anchorMax;
  // Along x, a parent from -100 to 100 with anchors 0 and 1 and sizeDelta -20 gives 200 - 20 =
  // 180.
  const Vec2 size = (boxMax - boxMin) + sizeDelta;
  const Vec2 pivotInParent = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
  const Vec3 s = object().transform().localScale();

  Placement out;
  out.local = {-size * pivot, size * (Vec2{1, 1} - pivot)};
  out.origin = parent.origin + pivotInParent * parent.scale;
  out.scale = parent.scale * Vec2{s.x, s.y};
  return out;
}

Rect RectTransform::rect() const {
  return place().local;
}

Rect RectTransform::screenRect() const {
  const Placement p = place();
  const Vec2 a = p.origin + p.local.min * p.scale;
  const Vec2 b = p.origin + p.local.max * p.scale;
  // A negative scale swaps the corners, so they are sorted again.
  return {glm::min(a, b), glm::max(a, b)};
}

bool RectTransform::screenPointToLocal(Vec2 screenPoint, Vec2& local) const {
  const Placement p = place();
  if (p.scale.x == 0 || p.scale.y == 0) return false;
  local = (screenPoint - p.origin) / p.scale;
  return true;
}

}  // namespace engine
