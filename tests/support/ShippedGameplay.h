#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/passengers/Parking.h"
#include "game/presentation/SoundFixture.h"
#include "game/presentation/SoundManager.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HudPaths.h"
#include "game/scenes/MenuScene.h"
#include "game/state/GameConstants.h"
#include "support/TempDir.h"

namespace gameplay_test {

// The shipped content, read once per test program.
inline const game::GameContent& shippedContent() {
  static const game::GameContent c = game::loadGameContent(R62_CONTENT_DIR);
  return c;
}

// A levels file of `mode` in `environment` holding `count` copies of `level` (a JSON object),
// except where `overrides` gives another level for an index.
inline std::string levelsFile(int mode, const std::string& environment, int count,
                              const std::string& level,
                              const std::map<int, std::string>& overrides = {}) {
  std::string out = "{\"mode\": " + std::to_string(mode) + ", \"environment\": \"" + environment +
                    "\", \"levels\": [";
  for (int i = 0; i < count; ++i) {
    const auto o = overrides.find(i);
    out += (i ? ",\n" : "\n") + (o == overrides.end() ? level : o->second);
  }
  return out + "]}";
}

// The shipped content with one levels file (by its name under levels/) replaced: copied to a
// directory of its own and read through the same loader, once per program and variant.
inline const game::GameContent& contentWith(const std::string& levelsFileName,
                                            const std::string& json) {
  struct Variant {
    testing_support::TempDir dir{"route62-content"};
    game::GameContent content;
  };
  static std::map<std::string, std::unique_ptr<Variant>> variants;
  auto& slot = variants[levelsFileName + "\n" + json];
  if (!slot) {
    auto v = std::make_unique<Variant>();
    const auto root = v->dir / "content";
    std::filesystem::copy(R62_CONTENT_DIR, root, std::filesystem::copy_options::recursive);
    std::ofstream(root / "levels" / levelsFileName, std::ios::trunc) << json;
    v->content = game::loadGameContent(root);
    slot = std::move(v);
  }
  return slot->content;
}

// The gameplay scene as the game builds it, with the main menu to go back to. Tests choose the
// mode and level, build() loads the scene and startLevel() runs the loading wait. A fixture
// that needs other levels overrides content().
class GameplayTest : public testing_support::SoundTest {
 protected:
  void SetUp() override {
    game::registerMenuScene(engine(), "MainMenu", content());
    game::registerGameScenes(engine(), content());
  }

  virtual const game::GameContent& content() { return shippedContent(); }

  // Stores the mode and level that the menu would have chosen.
  void choose(int mode, int level) {
    store().setInt(game::GameConstants::currentMode, mode);
    store().setInt(game::GameConstants::currentLevel, level);
  }

  // Loads the gameplay scene (in the next frame, as the game does) and finds its parts.
  void build() {
    engine().scenes().load(game::kGameplaySceneNumber);
    frame();
    found();
  }
  // Finds the parts of the scene just loaded (also after a load the game asked for).
  void found() {
    controller = game::GameplayController::instance.get();
    if (controller == nullptr) throw std::runtime_error("no gameplay controller in the scene");
    busManager = game::BusManager::instance.get();
    sound = game::SoundManager::instance.get();
    bus = controller->bus ? controller->bus.get() : controller->buses.front().get();
    modeObjects.clear();
    for (const auto& m : controller->modes)
      modeObjects.push_back(m.get());
    boardingPath = &bus->child(1).child(0);
    alightingPath = &bus->child(1).child(1);
  }

  // Runs the 2-second loading wait and the first frame after it.
  void startLevel() {
    frame();
    runFor(2.05);
  }

  // A widget or object of the scene by its stable path (docs/scene-objects.md).
  engine::SceneObject& at(const std::string& path) {
    auto* o = engine().findAny(path);
    if (o == nullptr) throw std::out_of_range("no object at '" + path + "'");
    return *o;
  }
  template <class T>
  T& at(const std::string& path) {
    T* c = at(path).getComponent<T>();
    if (c == nullptr) throw std::out_of_range("no such component at '" + path + "'");
    return *c;
  }

  engine::SceneObject& panel(const std::string& name, engine::SceneObject* parent = nullptr) {
    auto& o = engine().createObject(name, parent);
    o.setActive(false);
    return o;
  }

  // The stop of leg `leg` (from 0) of the running level.
  game::Parking& stopOfLeg(size_t leg) {
    return *level().innerLevel.at(leg).parking->getComponent<game::Parking>();
  }
  // Puts the bus inside a stop's volume, as driving there would.
  void arriveAt(const game::Parking& p) {
    const engine::Vec3 at = p.transform().position();
    bus->transform().setPosition({at.x, at.y + 0.6f, at.z});
    bus->transform().setRotation(p.transform().rotation());
    frames(3);
  }

  game::GameplayController& gc() { return *controller; }
  game::LevelController& level() { return *game::LevelController::instance; }
  engine::VehicleController& vehicle() { return *bus->getComponent<engine::VehicleController>(); }
  game::BusController& seats() { return *bus->getComponent<game::BusController>(); }
  int coins() { return game::GameConstants::TotalCoins(); }
  const std::string& text(const engine::Handle<engine::Text>& t) { return t->text; }
  static bool shown(const engine::ObjectHandle& o) { return o && o->activeInHierarchy(); }
  template <class T>
  static bool shown(const engine::Handle<T>& c) {
    return c && c->object().activeInHierarchy();
  }

  game::SoundManager* sound = nullptr;
  engine::SceneObject* bus = nullptr;
  engine::SceneObject* boardingPath = nullptr;
  engine::SceneObject* alightingPath = nullptr;
  game::BusManager* busManager = nullptr;
  game::GameplayController* controller = nullptr;
  std::vector<engine::SceneObject*> modeObjects;
};

}  // namespace gameplay_test
