#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

struct GameContent;
class HudTree;
class ItemSelectionManager;

// The garage set: room, lights, one bay per bus with the bus on it, the camera that moves
// between them, and the showroom that browses them (wired to the showroom panel's widgets).
struct Garage {
  engine::SceneObject* set = nullptr;    // the root, hidden until the player opens the garage
  engine::SceneObject* items = nullptr;  // the buses with their bays
  ItemSelectionManager* showroom = nullptr;
};
Garage buildGarage(engine::Engine& engine, const GameContent& content, const HudTree& hud);

}  // namespace game
