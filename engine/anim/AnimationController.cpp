/*
 * Turns parameter changes into state changes once a frame. The setters only queue names;
 * lateStep() first ends timed states, then applies the changed bools, then the pending triggers,
 * looking each up with ruleFor() and moving with enter(). The last match decides the state, so a
 * trigger beats a bool handled in the same step.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <utility>

#include "engine/anim/AnimationTime.h"

namespace engine {

void AnimationController::setTrigger(const std::string& name) {
  // Counted on each call, while the queue holds a name once: two sets before the late step count 2
  // but fire one rule.
  ++triggerCounts_[name];
  if (!triggerPending(name)) pendingTriggers_.push_back(name);
}

void AnimationController::resetTrigger(const std::string& name) {
  std::erase(pendingTriggers_, name);
}

bool AnimationController::triggerPending(std::string_view name) const {
  return std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) !=
         pendingTriggers_.end();
}

int AnimationController::timesTriggered(std::string_view name) const {
  auto it = triggerCounts_.find(name);
  return it == triggerCounts_.end() ? 0 : it->second;
}

void AnimationController::setBool(const std::string& name, bool value) {
  // A bool not seen before starts as false, so first setting it to false is no change and runs no
  // rule.
  auto [it, added] = bools_.try_emplace(name, false);
  if (it->second == value) return;
  it->second = value;
  if (std::find(changedBools_.begin(), changedBools_.end(), name) == changedBools_.end())
    changedBools_.push_back(name);
}

bool AnimationController::getBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void AnimationController::addState(std::string name, double duration, std::string next) {
  states_.insert_or_assign(std::move(name), StateDef{std::max(duration, 0.0), std::move(next)});
}

void AnimationController::setDefaultState(std::string name) {
  defaultState_ = std::move(name);
  // Covers a default given after the component was enabled, when onEnable() had nothing to enter.
  if (state_.empty() && activeAndEnabled()) enter(defaultState_);
}

void AnimationController::onTrigger(std::string trigger, std::string state) {
  rules_.push_back({std::move(trigger), true, true, std::move(state)});
}

void AnimationController::onBool(std::string name, bool value, std::string state) {
  rules_.push_back({std::move(name), false, value, std::move(state)});
}

double AnimationController::stateTime() const {
  return state_.empty() ? 0.0 : animationNow(*this, timeKind) - enteredAt_;
}

void AnimationController::onEnable() {
  if (!defaultState_.empty()) enter(defaultState_);
}

void AnimationController::lateStep() {
  finishTimedStates();
  // A bool toggled back within the frame is no change; each one changed is read once.
  for (const std::string& name : std::exchange(changedBools_, {})) {
    const bool value = getBool(name);
    if (const Rule* r = ruleFor(name, false, value)) enter(r->state);
  }
  // The queue is emptied first, so a trigger without a rule can be put back, in its old order,
  // without growing the list being walked.
  auto triggers = std::exchange(pendingTriggers_, {});
  for (const std::string& name : triggers) {
    if (const Rule* r = ruleFor(name, true, true))
      enter(r->state);
    else
      pendingTriggers_.push_back(name);
  }
}

const AnimationController::Rule* AnimationController::ruleFor(const std::string& parameter,
                                                              bool isTrigger, bool value) const {
  // The earliest added match wins. Trigger rules are stored with value true, so they must be
  // looked up with true.
  for (const Rule& r : rules_)
    if (r.isTrigger == isTrigger && r.parameter == parameter && r.value == value) return &r;
  return nullptr;
}

void AnimationController::enter(const std::string& state) {
  state_ = state;
  enteredAt_ = animationNow(*this, timeKind);
  finishedState_ = false;
}

void AnimationController::finishTimedStates() {
  // One late step may end several states. With states of 1 and 0.5 seconds, the first entered at
  // 10 and the clock at 11.7, the first ends at 11, the second starts there and ends at 11.5, and
  // the third begins with 0.2 seconds already spent.
  for (;;) {
    auto it = states_.find(state_);
    if (it == states_.end() || it->second.duration <= 0 || finishedState_) return;
    // Copied because a listener may call addState() and overwrite this entry while the event is
    // being fired.
    const StateDef def = it->second;
    if (stateTime() < def.duration) return;
    // Set before the event, since enter() clears it: if it is false afterwards, a listener caused
    // a state to be entered, even one of the same name. Left set, it keeps a state without a
    // follow-up from firing again.
    finishedState_ = true;
    const std::string finished = state_;
    const double endedAt = enteredAt_ + def.duration;
    stateFinished.invoke(finished);
    // A listener may have moved the controller on; otherwise the follow-up starts where the
    // finished state ended, so chained states keep exact time.
    if (state_ != finished || !finishedState_ || def.next.empty()) return;
    enter(def.next);
    enteredAt_ = endedAt;
  }
}

}  // namespace engine
