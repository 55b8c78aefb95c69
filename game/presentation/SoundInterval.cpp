#include "game/presentation/SoundInterval.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
const char* const kSchedule = "SoundInterval";
}

void SoundInterval::onEnable() {
  callRepeating(kSchedule, kFirstDelay, kInterval, [this] {
    if (auto* source = object().getComponent<engine::AudioSource>()) source->play();
  });
}

// Delayed calls outlive deactivation, so the schedule is dropped by hand.
void SoundInterval::onDisable() {
  cancelCalls(kSchedule);
}

}  // namespace game
