#pragma once

#include "engine/core/Component.h"
#include "engine/core/TimeKind.h"

namespace engine {

// A particle effect: it emits for `duration` seconds (or until stopped, when it loops), and its
// last particles live on for `particleLifetime` after emission ends. Nothing is simulated
// headless; the times are what the game reads (`emitting` for "still sparkling", `playing` for
// "something still on screen") and what the renderer draws from.
class ParticleEffect : public Component {
 public:
  double duration = 1;
  bool loop = false;
  double particleLifetime = 0;
  // Plays each time the component becomes enabled (an effect switched on by showing its object).
  bool playOnEnable = false;
  TimeKind timeKind = TimeKind::Game;

  // Starts emitting from time 0 unless it is emitting already. A disabled component or inactive
  // object plays nothing.
  void play();
  // Ends emission; the particles out live their lifetime unless `clear` removes them at once.
  void stop(bool clear = false);

  bool emitting() const;
  bool playing() const;
  // Seconds since play() while playing, else 0.
  double time() const;

  void onEnable() override;
  void onDisable() override;

 private:
  double now() const;
  double emissionEnd() const;

  bool started_ = false;
  bool stopped_ = false;
  double startedAt_ = 0;
  double stoppedAt_ = 0;
};

}  // namespace engine
