/*
 * Combines the opacity groups on an object and its ancestors into one answer. A shared walk climbs
 * towards the root, and each query passes it a callback that multiplies alphas or stops at the
 * first refusal.
 */
#include "engine/ui/OpacityGroup.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Visits the groups that apply to `object`, nearest first; fn returns false to stop.
template <class Fn>
void forEachGroup(const SceneObject& object, Fn&& fn) {
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
    bool last = false;
    for (OpacityGroup* g : o->getComponents<OpacityGroup>()) {
      if (!g->enabled()) continue;
      if (!fn(*g)) return;
      last = last || g->ignoreParentGroups;
    }
    // Checked after the inner loop, so other groups on the same object still count.
    if (last) return;
  }
}

}  // namespace

void OpacityGroup::setAlpha(float a) {
  alpha_ = clamp01(a);
}

float OpacityGroup::effectiveAlpha(const SceneObject& object) {
  float alpha = 1;
  forEachGroup(object, [&](const OpacityGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool OpacityGroup::allowsInteraction(const SceneObject& object) {
  bool allowed = true;
  // The assigned value is also returned, so the first false ends the walk.
  forEachGroup(object, [&](const OpacityGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool OpacityGroup::allowsRaycasts(const SceneObject& object) {
  bool allowed = true;
  forEachGroup(object, [&](const OpacityGroup& g) { return allowed = g.blocksRaycasts; });
  return allowed;
}

}  // namespace engine
