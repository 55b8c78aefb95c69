#pragma once

namespace engine {
class Engine;
}

namespace game {

struct Garage;
struct GameContent;
class HudTree;

// The garage's customization: the chooser of screens opened from the showroom, and one screen
// per kind of item (body textures, horns, decals) with the items of every bus.
void buildCustomization(engine::Engine& engine, const GameContent& content, const HudTree& hud,
                        const Garage& garage);

}  // namespace game
