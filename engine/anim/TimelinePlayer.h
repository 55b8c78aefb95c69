#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TimeKind.h"

namespace engine {

enum class TimelineState { Stopped, Playing, Paused };

// Plays a timeline (a cut-scene) of a set duration. It finishes when its time reaches the
// duration: it stops, rewinds to 0 and fires `finished` in that frame's late step.
class TimelinePlayer : public Component {
 public:
  // Seconds; 0 finishes in the first late step after play().
  double duration = 0;
  // Plays from the start each time the component becomes enabled.
  bool playOnEnable = false;
  TimeKind timeKind = TimeKind::Game;
  Event<> finished;

  // From Stopped starts at 0, from Paused goes on, while Playing does nothing. A disabled
  // component or inactive object plays nothing.
  void play();
  void pause();
  // Rewinds to 0 without firing `finished`.
  void stop();

  TimelineState state() const;
  // Seconds into the timeline.
  double time() const;

  void onEnable() override;
  void onDisable() override;
  void lateStep() override;

 private:
  bool reachedEnd() const;
  double now() const;

  TimelineState state_ = TimelineState::Stopped;
  double played_ = 0;  // seconds played before `since_`
  double since_ = 0;   // when it last started running
};

}  // namespace engine
