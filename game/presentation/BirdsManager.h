#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

namespace game {

// Sends the flock across the sky now and then: the flock object's own animation carries the
// flight while it is active.
class BirdsManager : public engine::Component {
 public:
  static constexpr int kShortestWait = 15;  // whole seconds
  static constexpr int kLongestWait = 29;
  static constexpr double kFlightSeconds = 3;

  engine::ObjectHandle birds;
  engine::ObjectHandle startPos;  // configured, not used
  engine::ObjectHandle endPos;    // configured, not used

  // For ever, on game time: wait 15 to 29 whole seconds, show the flock for 3 seconds. Started
  // by the scene: startSequence(FlyBirds()).
  engine::Sequence FlyBirds();

  // The flock is decoration: on a stream of its own its waits never shift the draws the game
  // makes (passengers, remarks), so a seeded run plays the same with or without birds.
  void useOwnRandom(uint64_t seed) { ownRandom_.emplace(seed); }

 private:
  std::optional<engine::Random> ownRandom_;
};

}  // namespace game
