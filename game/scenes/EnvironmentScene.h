#pragma once

#include "engine/core/Component.h"
#include "game/scenes/content/EnvironmentContent.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

// Builds an environment's objects: ground tiles, junctions, roads and yards (each a static
// collider, a walkable navigation surface and a visual), the verges, kerbs and hills (solid, as
// drawn), props (a collider, a navigation obstacle and a model), a random voice-over zone on
// every junction, the named anchors and the service stations (StationBuilder). Under `parent`
// when given, else as a root named after the environment. Paved pieces, verges, hills and the
// ground sit on `groundLayer`.
engine::SceneObject& buildEnvironment(engine::Engine& engine, const EnvironmentContent& env,
                                      int groundLayer, engine::SceneObject* parent = nullptr);

// Takes the bodies off the figures a shelter has seated (they never walk, and a body each costs
// every physics step); it runs after the shelter's own start, which seats them.
class ShelterFigures : public engine::Component {
 public:
  void start() override;
};

// Builds the navigation mesh once the scene it sits in has finished loading, so the first route
// query does not pay for it.
class NavMeshBaker : public engine::Component {
 public:
  void start() override;
};

}  // namespace game
