#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game {

// A pedestrian riding a path cart (its parent): it waits while the player bus is in its trigger
// volume, and the first hit by the bus makes it scream, fall and vanish 3 s later.
class KillNpc : public engine::Component {
 public:
  const engine::AudioClip* myAudio = nullptr;  // the scream
  bool once = false;                           // run-time: hit already

  void triggerEnter(engine::SceneObject& other) override;
  void triggerExit(engine::SceneObject& other) override;
  void collisionEnter(const engine::Collision& collision) override;

 private:
  void waitForBus(bool stop);
};

}  // namespace game
