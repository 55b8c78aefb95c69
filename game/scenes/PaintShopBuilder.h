#pragma once

namespace engine {
class Engine;
}

namespace game {

struct Garage;
struct GameContent;
class HudTree;

// The garage's paint shop: one panel for the body and one for the decals, opened from the
// customization chooser, each picking colours from the palette picture.
void buildPaintShop(engine::Engine& engine, const GameContent& content, const HudTree& hud,
                    const Garage& garage);

}  // namespace game
