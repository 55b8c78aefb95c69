#include "game/presentation/BirdsManager.h"

#include "engine/core/Engine.h"

namespace game {

engine::Sequence BirdsManager::FlyBirds() {
  for (;;) {
    co_await engine::waitSeconds(engine().random().range(kShortestWait, kLongestWait + 1));
    if (birds) birds->setActive(true);
    co_await engine::waitSeconds(kFlightSeconds);
    if (birds) birds->setActive(false);
  }
}

}  // namespace game
