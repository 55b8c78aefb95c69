#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// What RandomVoiceover reads from the running level. The gameplay controller implements it; the
// voice-over trigger finds it as the first active component of this type.
class RandomVoiceoverHost {
 public:
  virtual ~RandomVoiceoverHost() = default;

  // The level's brake-failure flag: such levels get no random voice-overs.
  virtual bool brakesFailed() const = 0;
  // Seconds since the last random voice-over (advanced every frame by the level loop).
  virtual float& voiceoverTimer() = 0;
  // Seconds that must pass between two random voice-overs.
  virtual float voiceoverDelay() const = 0;
  // The object whose children each carry one voice-over's audio source (may be null).
  virtual engine::SceneObject* voiceoverHolder() const = 0;
};

}  // namespace game
