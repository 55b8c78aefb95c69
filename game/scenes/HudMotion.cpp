/*
 * Adds small animated behaviours to a gameplay screen that is already built. placeHudMotion
 * attaches most of them to widgets found by path, while the birds hang under the chase camera and
 * are run by a manager on the controller's object. Both the HUD and gc.busCamera must therefore be
 * ready before the call.
 */
#include "game/scenes/HudMotion.h"

#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/GameplayController.h"
#include "game/presentation/BirdsManager.h"
#include "game/presentation/Buttton.h"
#include "game/presentation/ShowCoins.h"
#include "game/presentation/TextAnimation.h"
#include "game/presentation/TransformTweener.h"
#include "game/presentation/TweenManager.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudPaths.h"

namespace game {

namespace {

void cruiseButton(const HudTree& hud) {
  auto& toggle = hud.at(hud::kCruise).addComponent<Buttton>();
  toggle.Button = hud.at(hud::kCruiseScreen);
  engine::Handle<Buttton> handle(toggle);
  // Engaging cruise control opens the set-speed panel beside it.
  hud.component<engine::Button>(hud::kCruiseOff).onClick.subscribe([handle] {
    if (handle) handle->ButtonToggle();
  });
}

void healthPulse(const HudTree& hud, const GameplayContent& g) {
  auto& pulse = hud.at(hud::kEngineHealth).addComponent<TweenManager>();
  pulse.isScale = true;
  pulse.startScale = 1;
  pulse.endScale = g.healthPulseScale;
  pulse.isScaleLoop = true;
  pulse.scaleLoopType = engine::LoopType::BackAndForth;
  pulse.duration = g.healthPulseSeconds;
}

// A V of birds in front of the chase camera, flying across while shown.
void birds(GameplayController& gc, const GameplayContent& g) {
  engine::Engine& e = gc.engine();
  engine::SceneObject* camera = gc.busCamera.get();
  auto& flock = e.createObject("Birds", camera);
  for (int i = 0; i < g.birdCount; ++i) {
    auto& bird = e.createObject("Bird" + std::to_string(i), &flock);
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    // Integer division pairs the birds: 0 leads with rank 0, 1 and 2 get rank 1, 3 and 4 get rank
    // 2. With a spacing of 2, birds 1 and 2 sit at x = -2 and z = -2 and 2.
    const float rank = static_cast<float>((i + 1) / 2);
    bird.transform().setLocalPosition({-rank * g.birdSpacing, 0, side * rank * g.birdSpacing});
    bird.addComponent<engine::Visual>(engine::Visual::Shape::Box, g.birdSize, g.birdColor);
  }
  auto& flight = flock.addComponent<TransformTweener>();
  flight.tweenType = TweenType::Position;
  flight.startVector = g.birdsFrom;
  flight.endVector = g.birdsTo;
  // Taken from the manager's own constant so that the tween and the manager agree on how long a
  // flight lasts.
  flight.duration = static_cast<float>(BirdsManager::kFlightSeconds);
  flock.setActive(false);
  auto& manager = gc.object().addComponent<BirdsManager>();
  manager.birds = flock;
  manager.useOwnRandom(static_cast<uint64_t>(g.birdSeed));
  // Started last, once the flock and the random seed are set on the manager.
  manager.startSequence(manager.FlyBirds());
}

}  // namespace

void placeHudMotion(const HudTree& hud, const GameContent& content, GameplayController& gc) {
  auto& typing = hud.at(hud::kObjectiveText).addComponent<TextAnimation>();
  typing.MyText = hud.component<engine::Text>(hud::kObjectiveText);
  cruiseButton(hud);
  healthPulse(hud, content.gameplay);
  hud.at(hud::kRefuelCoins).addComponent<ShowCoins>();
  birds(gc, content.gameplay);
}

}  // namespace game
