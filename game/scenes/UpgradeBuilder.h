#pragma once

namespace engine {
class Engine;
}

namespace game {

struct Garage;
struct GameContent;
class HudTree;

// The garage's stat upgrades: the upgradable stats on every garage bus, the upgrade manager and
// the upgrade screen wired to the showroom's upgrade widgets and the upgrade panel.
void buildUpgrades(engine::Engine& engine, const GameContent& content, const HudTree& hud,
                   const Garage& garage);

}  // namespace game
