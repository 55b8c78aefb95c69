#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TimeKind.h"

namespace engine {

// Drives a model's animation from named parameters: triggers (set once, consumed by the rule
// that reacts to them) and bools. Rules move the controller into named states; a state may have
// a duration, after which `stateFinished` fires and the state's follow-up, if any, begins.
// Parameters are read and rules applied once a frame, in the late step.
//
//   anim.addState("Open", 1.5, "Opened");
//   anim.onTrigger("open", "Open");
//   anim.stateFinished.subscribe([](const std::string& s) { ... });
class AnimationController : public Component {
 public:
  // Parameters.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  // Set and not yet consumed (a trigger no rule reacts to stays set).
  bool triggerPending(std::string_view name) const;
  // How many times the trigger has been set (for tests and scripts).
  int timesTriggered(std::string_view name) const;
  void setBool(const std::string& name, bool value);
  // False for a bool never set.
  bool getBool(std::string_view name) const;

  // States and rules. A duration of 0 holds the state until a rule leaves it.
  void addState(std::string name, double duration = 0, std::string next = {});
  // The state entered each time the controller is enabled (and the first state).
  void setDefaultState(std::string name);
  // Consumes the trigger and enters the state (restarting it when already in it).
  void onTrigger(std::string trigger, std::string state);
  // Enters the state when the bool changes to `value`.
  void onBool(std::string name, bool value, std::string state);

  const std::string& state() const { return state_; }
  // Seconds spent in the current state.
  double stateTime() const;
  TimeKind timeKind = TimeKind::Game;
  // Fires with the name of a timed state when its duration is over.
  Event<const std::string&> stateFinished;

  void onEnable() override;
  void lateStep() override;

 private:
  struct StateDef {
    double duration;
    std::string next;
  };
  struct Rule {
    std::string parameter;
    bool isTrigger;
    bool value;
    std::string state;
  };
  const Rule* ruleFor(const std::string& parameter, bool isTrigger, bool value) const;
  void enter(const std::string& state);
  void finishTimedStates();

  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> triggerCounts_;
  std::vector<std::string> pendingTriggers_;  // in the order set
  std::vector<std::string> changedBools_;     // in the order changed
  std::map<std::string, StateDef, std::less<>> states_;
  std::vector<Rule> rules_;
  std::string defaultState_;
  std::string state_;
  double enteredAt_ = 0;
  bool finishedState_ = false;
};

}  // namespace engine
