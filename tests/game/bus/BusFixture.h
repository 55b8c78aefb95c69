#pragma once

#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/ui/RectTransform.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/bus/HandMadeServicedGameplay.h"

namespace bus_test {

// The gameplay screen of the level tests with the bus systems' HUD filled in: the repair
// dialogue, the health bar under its parent, the seat-belt button and panel, the engine fire,
// the voice-over subtitle and the rule popups. The service object is there; its ads start only
// when a test calls initAds().
class BusTest : public level_test::ServicedGameplay {
 protected:
  // Builds the screen for a parking level (mode 1, level 0) configured by `configure`, and runs
  // the first frame; `startLevel()` then runs the loading wait when a test needs the level.
  void buildBusScene(const Configure& configure = {}) {
    choose(1, 0);
    addLevel(1, 0, configure);
    build([this](game::GameplayController& g) { fillHud(g); });
    frame();
  }

  void fillHud(game::GameplayController& g) {
    game::BusManager& m = *busManager;
    m.lowHealthPopUp = panel("RepairDialogue");
    m.lowHealthText = label("RepairMessage", m.lowHealthPopUp.get(), true);
    m.repairCoinTxt = label("RepairPrice", m.lowHealthPopUp.get(), true);
    m.repairCoinAmount = 200;
    auto& bar = engine().createObject("HealthBar");
    m.engineHealthFiller->object().setParent(&bar);
    auto& beltButton = engine().createObject("SeatBeltButton");
    m.seatBeltButton = beltButton.addComponent<engine::Button>();
    beltButton.addComponent<engine::Image>();
    m.seatBelt = panel("SeatBeltPanel");
    for (const char* half : {"Left", "Right"})
      engine().createObject(half, m.seatBelt.get()).addComponent<engine::RectTransform>();
    m.seatBeltSound = clip("belt", 0.3);
    auto& fire = panel("Fire", bus);
    seats().flameParticle = fire;
    g.voiceOverText = label("Subtitle");
    g.scaredFont = std::make_shared<engine::Font>("Scared");
    g.happyFont = std::make_shared<engine::Font>("Happy");
    g.positivePopup = panel("Positive");
    g.positivePopupText = label("PositiveText", g.positivePopup.get(), true);
    g.negativePopup = panel("Negative");
    g.violationName = label("Violation", g.negativePopup.get(), true);
    g.coinsDeducted = label("Deducted", g.negativePopup.get(), true);
    g.speedIcon = panel("SpeedIcon");
    g.seatBeltIcon = panel("SeatBeltIcon");
  }

  // A particle effect of its own object.
  engine::ParticleEffect& effect(const std::string& name, double seconds = 1) {
    auto& e = engine().createObject(name).addComponent<engine::ParticleEffect>();
    e.duration = seconds;
    return e;
  }

  engine::SceneObject& fire() { return *seats().flameParticle; }
  engine::SceneObject& dialogue() { return *busManager->lowHealthPopUp; }
  engine::Button& beltButton() { return *busManager->seatBeltButton; }
  engine::RectTransform& beltHalf(size_t i) {
    return *busManager->seatBelt->child(i).getComponent<engine::RectTransform>();
  }
};

}  // namespace bus_test
