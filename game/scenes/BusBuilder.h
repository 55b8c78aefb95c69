#pragma once

#include <memory>
#include <string>

#include "game/scenes/GameContent.h"

namespace engine {
class Engine;
class SceneObject;
class Texture;
class Visual;
}  // namespace engine

namespace game {

// A drivable bus from its content: body, colliders, vehicle controller, minimap marker and the
// minimap camera it carries ("MinimapCamera"). Child 1 holds the passenger paths (child 0
// boarding, child 1 alighting), as the stops expect.
engine::SceneObject& buildVehicle(engine::Engine& engine, const GameContent& content,
                                  const BusContent& bus, const std::string& name);

// A node of the bus's model ("Body", "Door", "Wheel", "SteeringWheel") drawn on `o` in the
// bus's own units; parts of the model's "Paint" material take `color`.
engine::Visual& busModelPart(engine::SceneObject& o, const BusContent& bus, const char* node,
                             engine::Color color);

// The bus's wheels ("Wheel0" ... at their axles, the ground at the bus's y = 0) and the cab's
// "SteeringWheel" where the model puts it, turned with the vehicle by an engine::WheelVisuals.
void buildBusWheels(engine::Engine& engine, engine::SceneObject& bus, const BusContent& content);

// The bus's decals under a holder "Decal" (bus-local at the body's centre): its children
// Decal0 ... one per kind of decal, the first shown.
engine::SceneObject& buildDecals(engine::Engine& engine, engine::SceneObject& bus,
                                 const BusContent& content);

// The named materials of bus `index`'s body and decals. The garage tints them with the stored
// paint; a bus drawn with them shows that paint wherever it is.
std::string busBodyMaterial(size_t index);
std::string busDecalMaterial(size_t index);

// The explosion a vehicle plays where it touches explosive furniture: a particle effect under
// `parent` named "Explosion".
engine::SceneObject& buildExplosion(engine::Engine& engine, const GameContent& content,
                                    engine::SceneObject& parent);

// The upgradable stats of bus `index` from its content, on its object: a level's bus
// (`playable`) takes the stored stats each time it is placed, a garage bus feeds the stat bars.
void addCarUpgrade(engine::SceneObject& bus, const BusContent& content, size_t index,
                   bool playable);

// The texture of that name (a sprite picture, drawn on a bus's body), made on first use.
std::shared_ptr<engine::Texture> busTexture(engine::Engine& engine, const std::string& name);

// The player's bus number `index`: a vehicle tagged "Player" with its BusController (door,
// seats, the two counting triggers, voice-over lines, low-fuel sound, effects), drawn with the
// bus's paint materials once the garage has made them.
engine::SceneObject& buildPlayerBus(engine::Engine& engine, const GameContent& content,
                                    size_t index);

}  // namespace game
