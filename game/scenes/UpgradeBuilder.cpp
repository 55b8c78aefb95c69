/*
 * Builds the upgrade feature of the garage in one pass. First comes a manager object, which learns
 * of each showroom bus after that bus has received its upgrade stats. Then the controller on the
 * upgrade panel gets its widgets, looked up in the HUD by path, and finally the button clicks are
 * routed to one or the other. The HUD tree and the showroom with its buses must therefore be
 * complete before the call.
 */
#include "game/scenes/UpgradeBuilder.h"

#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Resources.h"
#include "game/menu/CarUpgradeManager.h"
#include "game/menu/CarUpgradeUIController.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/scenes/BusBuilder.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GarageBuilder.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/SoundSetup.h"
#include "game/scenes/content/GaragePaths.h"

namespace game {

namespace {

constexpr double kParticleSeconds = 1.0;

// Takes direct children in their existing order, so entry i of a tier list is the i-th mark in its
// row.
std::vector<engine::ObjectHandle> children(engine::SceneObject& o) {
  std::vector<engine::ObjectHandle> out;
  for (engine::SceneObject* c : o.children())
    out.emplace_back(*c);
  return out;
}

}  // namespace

void buildUpgrades(engine::Engine& e, const GameContent& content, const HudTree& hud,
                   const Garage& garage) {
  const UpgradesContent& setup = content.menu.setup.upgrades;
  auto& managerObject = e.createObject("CarUpgradeManager");
  auto& m = managerObject.addComponent<CarUpgradeManager>();
  m.isTutorial = setup.tutorial;
  m.isOneClickUpgrade = setup.oneClick;
  // Buses are paired by index: showroom item i gets the content of bus i. The showroom list must
  // follow the order of content.buses and be no longer than it, or the lookup runs past the end.
  for (size_t i = 0; i < garage.showroom->itemList.size(); ++i) {
    engine::SceneObject& bus = *garage.showroom->itemList[i];
    addCarUpgrade(bus, content.buses[i], i, false);
    m.carObjects.emplace_back(bus);
  }
  auto& particle = e.createObject("UpgradeParticle", garage.set);
  auto& fx = particle.addComponent<engine::ParticleEffect>();
  fx.duration = kParticleSeconds;
  fx.particleLifetime = kParticleSeconds;
  m.carUpgradeParticle = particle;
  auto& sound = managerObject.addComponent<engine::AudioSource>();
  sound.setClip(clip(e, setup.sound));
  m.carUpgradeSound = sound;
  // The one-click style buys from the showroom, the per-stat style from its panel.
  m.lessCoins = hud.at(setup.oneClick ? menu::kLessCoins : garage::kUpgradeLessCoins);
  m.totalEarning = hud.component<engine::Text>(menu::kShowroomCoins);

  auto& ui = hud.at(garage::kUpgradePanel).addComponent<CarUpgradeUIController>();
  // The screen answers before its panel is first opened.
  CarUpgradeUIController::instance = ui;
  ui.tutorialInfo = hud.at(garage::kUpgradeHint);
  ui.upgradeBtn = hud.component<engine::Button>(garage::kUpgradeButton);
  ui.maxLevel = hud.at(garage::kMaxLevel);
  ui.arrow = hud.at(garage::kUpgradeArrow);
  ui.nextBtn = hud.component<engine::Button>(menu::kModes);
  ui.upgradeButtons = {hud.at(garage::kUpgradeButton)};
  ui.UpgradePanel = hud.at(garage::kUpgradePanel);
  // Two places hold the widgets of a stat. For Speed, the fill bar is at kStats + "/Speed/Fill",
  // while tiers, button and cost lie under kUpgradePanel + "/Speed/". The stat names are thus part
  // of the HUD's paths and have to change together with them.
  const std::string stats = std::string(garage::kStats) + "/";
  const std::string panel = std::string(garage::kUpgradePanel) + "/";
  auto fill = [&](const char* stat) {
    return engine::Handle<engine::Image>(hud.component<engine::Image>(stats + stat + "/Fill"));
  };
  auto row = [&](const char* stat, const char* part) { return panel + stat + "/" + part; };
  ui.accelerationFiller = fill("Acceleration");
  ui.speedFiller = fill("Speed");
  ui.handlingFiller = fill("Handling");
  ui.accelerationTierList = children(hud.at(row("Acceleration", garage::kRowTiers)));
  ui.speedTierList = children(hud.at(row("Speed", garage::kRowTiers)));
  ui.handlingTierList = children(hud.at(row("Handling", garage::kRowTiers)));
  ui.accelerationButton = hud.component<engine::Button>(row("Acceleration", garage::kRowButton));
  ui.speedButton = hud.component<engine::Button>(row("Speed", garage::kRowButton));
  ui.handlingButton = hud.component<engine::Button>(row("Handling", garage::kRowButton));
  ui.accelerationCost = hud.component<engine::Text>(row("Acceleration", garage::kRowCost));
  ui.speedCost = hud.component<engine::Text>(row("Speed", garage::kRowCost));
  ui.handlingCost = hud.component<engine::Text>(row("Handling", garage::kRowCost));
  // The one-click price has no text of its own; it is written on the label of the upgrade button.
  ui.oneClickUpgradeCost =
      hud.component<engine::Text>(std::string(garage::kUpgradeButton) + "/Label");
  // Each sprite name is paired with a pointer to the field it fills, so one loop serves both. A
  // sprite that is already registered is reused, otherwise it is added.
  auto& resources = e.service<engine::Resources>();
  for (auto [name, sprite] : {std::pair{&setup.tierOff, &ui.tierOff}, {&setup.tierOn, &ui.tierOn}})
    *sprite = resources.sprite(*name) ? resources.sprite(*name) : resources.addSprite(*name);
  // The showroom and the controller share this one button, so a change of its state by either
  // shows in both.
  garage.showroom->upgradeBtn = ui.upgradeBtn;

  // The click handlers stay in the buttons after this function returns, so they hold handles and
  // test them: a click once the component is gone does nothing.
  const engine::Handle<CarUpgradeManager> hm(m);
  const engine::Handle<CarUpgradeUIController> hu(ui);
  // Subscribes a manager method to the button at a path. The outer lambda may hold hud by
  // reference because it is used within this call alone; the stored inner one copies hm and fn.
  auto onManager = [&hud, hm](const std::string& path, void (CarUpgradeManager::*fn)()) {
    hud.component<engine::Button>(path).onClick.subscribe([hm, fn] {
      if (hm) (hm.get()->*fn)();
    });
  };
  onManager(row("Acceleration", garage::kRowButton), &CarUpgradeManager::UpgradeAcceleration);
  onManager(row("Speed", garage::kRowButton), &CarUpgradeManager::UpgradeSpeed);
  onManager(row("Handling", garage::kRowButton), &CarUpgradeManager::UpgradeHandling);
  hud.component<engine::Button>(garage::kUpgradeButton).onClick.subscribe([hu] {
    if (hu) hu->OpenUpgradePanel();
  });
  hud.component<engine::Button>(garage::kUpgradeClose).onClick.subscribe([hu] {
    if (hu) hu->CloseUpgradePanel();
  });
  // Which box to hide is read from the manager at the moment of the click, hence the second test
  // on lessCoins.
  hud.component<engine::Button>(garage::kUpgradeLessCoinsOk).onClick.subscribe([hm] {
    if (hm && hm->lessCoins) hm->lessCoins->setActive(false);
  });
}

}  // namespace game
