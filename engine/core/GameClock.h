#pragma once

#include <cstdint>

namespace engine {

// The game clock: a time scale over real time, with game time and real time kept apart.
class GameClock {
 public:
  static constexpr float kFixedDelta = 1.0f / 50.0f;
  // Longer frames are cut to this before scaling, so a stall never floods the physics.
  static constexpr float kMaxDelta = 1.0f / 3.0f;
  // The fastest game time runs (scripts refuse more); 0 pauses it.
  static constexpr float kMaxTimeScale = 100;
  // The most fixed steps one frame runs (a second of game time): a frame owing more drops the
  // rest, so game time advances only by the steps that run.
  static constexpr int kMaxFixedSteps = 50;

  float timeScale() const { return timeScale_; }
  // Held to 0..kMaxTimeScale; a scale that is not a number pauses.
  void setTimeScale(float scale);

  // Game seconds of this frame (the fixed step inside physics steps).
  float deltaTime() const { return inFixedStep_ ? kFixedDelta : delta_; }
  float realDeltaTime() const { return realDelta_; }
  float fixedDeltaTime() const { return kFixedDelta; }
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }
  uint64_t frameCount() const { return frame_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Engine side: starts a frame of `realSeconds`.
  void beginFrame(float realSeconds);
  // Engine side: true while another fixed step is owed this frame.
  bool takeFixedStep();
  void setInFixedStep(bool on) { inFixedStep_ = on; }

 private:
  float timeScale_ = 1;
  float delta_ = 0;
  float realDelta_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
  double fixedAccumulator_ = 0;
  uint64_t frame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
