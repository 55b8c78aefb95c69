#include "game/level/CutSceneHandler.h"

#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/shared/SceneHelpers.h"

namespace game {

namespace {
engine::SceneObject* sceneOf(const engine::SceneObject& handler) {
  return handler.childCount() > 0 ? &handler.child(0) : nullptr;
}
}  // namespace

void CutSceneHandler::triggerEnter(engine::SceneObject& other) {
  if (once || other.tag() != "Player") return;
  once = true;
  GameplayController* gc = GameplayController::instance.get();
  LevelController* level = LevelController::instance.get();
  if (gc == nullptr || level == nullptr) return;
  setActive(beforeCutscene, false);
  for (const auto& leg : level->innerLevel)
    setActive(leg.parking, false);
  // HideAll takes the route line away too; the leg it guides goes on after the scene.
  const bool routeShown = gc->Path && gc->Path->activeSelf();
  gc->HideAll();
  if (engine::SceneObject* scene = sceneOf(object())) scene->setActive(true);
  afterRealSeconds(*this, duration, [this, routeShown] { end(routeShown); });
}

void CutSceneHandler::end(bool routeShown) {
  if (engine::SceneObject* scene = sceneOf(object())) scene->setActive(false);
  GameplayController* gc = GameplayController::instance.get();
  // A level that ended while the scene played keeps its end screens: no bus or HUD over them.
  if (gc == nullptr || gc->levelCompleted) return;
  gc->ShowAll();
  setActive(afterCutscene, true);
  if (LevelController* level = LevelController::instance.get())
    if (const InnerLevel* leg = level->currentInnerLevel()) setActive(leg->parking, true);
  setActive(gc->Path, routeShown);
}

}  // namespace game
