/*
 * Alternates a random wait with a fixed flight by switching one object on and off.
 */
#include "game/presentation/BirdsManager.h"

#include "engine/core/Engine.h"

namespace game {

engine::Sequence BirdsManager::FlyBirds() {
  for (;;) {
    engine::Random& random = ownRandom_ ? *ownRandom_ : engine().random();
    // The + 1 makes 29 reachable, the upper bound being exclusive.
    co_await engine::waitSeconds(random.range(kShortestWait, kLongestWait + 1));
    if (birds) birds->setActive(true);
    co_await engine::waitSeconds(kFlightSeconds);
    if (birds) birds->setActive(false);
  }
}

}  // namespace game
