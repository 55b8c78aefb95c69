/*
 * Opens the menu scene for tests and gives short access to its controller, model, objects and
 * buttons. The accessors look things up anew on each call, so they follow a reload of the scene,
 * whereas a reference kept across openMenu does not. marker and cardOpen read what the player
 * would see, not the store.
 */
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "game/menu/MainMenuController.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SceneFixture.h"
#include "game/scenes/content/MenuContent.h"

namespace menu_test {

// The shipped menu scene over the shipped content (and the gameplay scene it leads to).
class MenuTest : public scene_test::SceneFixture {
 protected:
  // The short run after the load lets the new scene start before a test touches it.
  void openMenu() {
    engine().scenes().load(game::kMenuSceneNumber);
    runFor(0.1);
  }
  game::MainMenuController& menu() { return *game::MainMenuController::instance; }
  game::MainMenuModel& model() { return *menu().mm; }
  engine::SceneObject& at(const std::string& path) {
    engine::SceneObject* o = engine().findAny(path);
    // Throwing names the wrong path; a null would only crash later.
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  engine::Button& button(const std::string& path) {
    return *at(path).getComponent<engine::Button>();
  }
  static std::string canvas(const std::string& below) {
    return std::string(game::menu::kCanvas) + "/" + below;
  }
  // Which of the entry's markers show: "locked", "next", "cleared", joined by spaces.
  std::string marker(int mode, int level) {
    const engine::SceneObject* entry =
        model().levelsOf(mode)->children()[static_cast<size_t>(level)];
    // The order must match the first three children of a level entry.
    static const char* const kNames[] = {"locked", "next", "cleared"};
    std::string shown;
    for (size_t i = 0; i < 3; ++i)
      if (entry->children()[i]->activeSelf())
        shown += (shown.empty() ? "" : " ") + std::string(kNames[i]);
    return shown;
  }
  bool cardOpen(int mode) {
    const game::ModeCard* card = model().cardOf(mode);
    // A card without a lock object is judged by its button alone.
    return card->button->interactable && (!card->lock || !card->lock->activeSelf());
  }
};

}  // namespace menu_test
