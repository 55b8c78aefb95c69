/*
 * Turns one frame's raw input into held, pressed and released actions, pedal amounts and a
 * steering value. update works out which actions are held first, because the edges, the handbrake,
 * the horn and the steering keys all rest on that set. The last state and the steering ramp carry
 * over between calls, so update should run once per frame with that frame's time.
 */
#include "engine/render/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// A trigger or stick pressed this far counts as a held button.
constexpr float kAxisAsButton = 0.5f;

template <class Map>
const typename Map::mapped_type* lookup(const Map& map, std::string_view action) {
  const auto it = map.find(action);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// An axis counts only when pushed in its positive direction: 0.6 is held, -0.6 is not.
bool InputMapper::digital(const RawInput& raw, std::string_view action) const {
  if (const auto* keys = lookup(bindings_.keys, action))
    for (const SDL_Scancode k : *keys)
      if (raw.keys.contains(k)) return true;
  if (const auto* inputs = lookup(bindings_.gamepad, action))
    for (const RawInput::Pad& pad : raw.pads)
      for (const PadInput& in : *inputs)
        if (in.axis ? pad.axes[in.code] > kAxisAsButton : pad.buttons[in.code]) return true;
  return false;
}

// The strongest input wins: a held key gives 1, so a trigger at 0.4 adds nothing to it.
float InputMapper::pedal(const RawInput& raw, std::string_view action) const {
  float v = 0;
  if (const auto* keys = lookup(bindings_.keys, action))
    for (const SDL_Scancode k : *keys)
      if (raw.keys.contains(k)) v = 1;
  if (const auto* inputs = lookup(bindings_.gamepad, action))
    for (const RawInput::Pad& pad : raw.pads)
      for (const PadInput& in : *inputs)
        v = std::max(v, in.axis ? std::clamp(pad.axes[in.code], 0.0f, 1.0f)
                                : (pad.buttons[in.code] ? 1.0f : 0.0f));
  return v;
}

// The steering stick with the dead zone cut out and the rest stretched back to -1..1, times the
// player's sensitivity (full lock reached sooner above 1); the pad leaning furthest wins.
float InputMapper::stick(const RawInput& raw) const {
  float best = 0;
  const auto* inputs = lookup(bindings_.gamepad, "steer");
  if (inputs == nullptr) return 0;
  const float dz = bindings_.stickDeadZone;
  for (const RawInput::Pad& pad : raw.pads)
    for (const PadInput& in : *inputs) {
      const float a = std::clamp(pad.axes[in.code], -1.0f, 1.0f);
      // With a dead zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, which a sensitivity
      // of 1.5 makes 0.75. A dead zone of 1 gives 0 for every push and never reaches the division.
      const float past = std::abs(a) <= dz ? 0 : (std::abs(a) - dz) / (1 - dz);
      const float v = std::copysign(std::min(past * bindings_.padSteerSensitivity, 1.0f), a);
      if (std::abs(v) > std::abs(best)) best = v;
    }
  return best;
}

const ActionState& InputMapper::update(const RawInput& raw, float seconds) {
  ActionState next;
  // A set, so an action bound to both keys and pad is looked at once.
  std::set<std::string, std::less<>> actions;
  for (const auto& [action, keys] : bindings_.keys)
    actions.insert(action);
  for (const auto& [action, inputs] : bindings_.gamepad)
    actions.insert(action);
  for (const std::string& action : actions)
    if (action != "steer" && digital(raw, action)) next.held.insert(action);
  // state_ still holds the previous frame here; it is replaced only at the end, once both edges
  // are known.
  for (const std::string& a : next.held)
    if (!state_.held.contains(a)) next.pressed.insert(a);
  for (const std::string& a : state_.held)
    if (!next.held.contains(a)) next.released.insert(a);

  next.throttle = pedal(raw, "throttle");
  next.brake = pedal(raw, "brake");
  next.handbrake = next.isHeld("handbrake");
  next.horn = next.isHeld("horn");

  const float analog = stick(raw);
  float target =
      (next.isHeld("steerRight") ? 1.0f : 0.0f) - (next.isHeld("steerLeft") ? 1.0f : 0.0f);
  // Steering keys come first: the stick counts only when they give no direction, which includes
  // left and right held together.
  if (scheme == ControlScheme::TouchButtons && target == 0 && std::abs(analog) > kAxisAsButton)
    target = analog > 0 ? 1.0f : -1.0f;
  // Turning against the current ramp uses the centring rate until the centre is passed: at 0.4
  // with a target of -1 the product is -0.4, so the wheel first comes back at that rate.
  const bool returning = target == 0 || target * rampedSteer_ < 0;
  const float rate =
      returning ? bindings_.keyboardSteerCentring : bindings_.keyboardSteerSensitivity;
  // The ramp runs even while the stick steers in proportion, so held keys take over from wherever
  // it has got to. Negative time counts as none.
  rampedSteer_ = moveTowards(rampedSteer_, target, rate * std::max(seconds, 0.0f));
  const bool proportional = scheme == ControlScheme::SteeringWheel && analog != 0;
  // A stick let go is at the centre at once; only the keys' own ramp eases back.
  next.steer = std::clamp(proportional ? analog : rampedSteer_, -1.0f, 1.0f);
  state_ = std::move(next);
  return state_;
}

}  // namespace engine
