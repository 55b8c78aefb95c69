/*
 * Seats two different random figures in a shelter, or leaves it empty when the models or seats are
 * lacking.
 */
#include "game/passengers/BusStop.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/physics/Colliders.h"
#include "game/shared/LevelRun.h"

namespace game {

namespace {
engine::SceneObject& seat(const ObjectTemplate& model, engine::SceneObject& place) {
  engine::SceneObject& figure = model(place);
  if (auto* box = figure.getComponent<engine::BoxCollider>()) box->setEnabled(false);
  if (auto* animator = figure.getComponent<engine::AnimationController>())
    animator->setTrigger("sit");
  return figure;
}
}  // namespace

void BusStop::start() {
  const LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  const std::vector<ObjectTemplate>& models = gc->tourists;
  const int n = static_cast<int>(models.size());
  // Two different figures are drawn from all but the last two models.
  if (n < 4 || object().childCount() < 2) {
    engine().log().error("Bus shelter " + object().name() +
                         " needs 4 passenger models and 2 seats; it stays empty");
    return;
  }
  // The upper bound is exclusive, so 4 models give 0 or 1 and a second, different figure exists.
  // With 3 models only 0 could be drawn and the loop below would never end.
  r1 = engine().random().range(0, n - 2);
  while (r1 == r2)
    r2 = engine().random().range(0, n - 2);
  const auto& first = models[static_cast<size_t>(r1)];
  const auto& second = models[static_cast<size_t>(r2)];
  // Both models are checked before either is placed, so a shelter never holds just one figure.
  if (!first || !second) return;
  tourist1 = seat(first, object().child(0));
  tourist2 = seat(second, object().child(1));
}

}  // namespace game
