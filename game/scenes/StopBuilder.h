#pragma once

#include <string>

#include "game/scenes/GameContent.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

// What a stop is: the flags and the waiting passengers of its leg or pickup.
struct StopKind {
  bool isStart = false;
  bool isEnd = false;
  bool isFuel = false;
  bool isRefreshment = false;
  bool isParking = false;
  bool isFreeModeSpot = false;
  int passengers = 0;
};

// A stop on an anchor: a trigger volume with its Parking component, child 0 the ground marker,
// child 1 the spawn anchors of waiting passengers, child 2 the sign whose picture turns green on
// a finish, and a minimap marker.
engine::SceneObject& buildStop(engine::Engine& engine, const GameContent& content,
                               engine::SceneObject& parent, const std::string& name,
                               const AnchorContent& anchor, const StopKind& kind);

// The finish line of a race on an anchor: a trigger volume that decides the race.
engine::SceneObject& buildFinishLine(engine::Engine& engine, const GameContent& content,
                                     engine::SceneObject& parent, const AnchorContent& anchor,
                                     engine::SceneObject& opponent);

}  // namespace game
