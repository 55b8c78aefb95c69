#pragma once

#include <SDL.h>

#include <array>
#include <set>
#include <vector>

#include "engine/render/ActionState.h"
#include "engine/render/Bindings.h"
#include "engine/vehicle/ControlScheme.h"

namespace engine {

// The devices' state this frame, as InputDevices gathers it from SDL.
struct RawInput {
  struct Pad {
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};  // sticks -1..1, triggers 0..1
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  };
  std::set<SDL_Scancode> keys;  // held down
  std::vector<Pad> pads;        // every connected gamepad
};

// Turns raw device state into the per-frame action state through the bindings. Keyboard
// steering ramps towards full lock at the keyboard sensitivity, and back to the centre when let
// go. The game's control scheme decides the stick: with touch buttons it acts as the left and
// right buttons (ramping like the keys), with the steering wheel it steers in proportion.
class InputMapper {
 public:
  explicit InputMapper(Bindings bindings) : bindings_(std::move(bindings)) {}

  void setBindings(Bindings bindings) { bindings_ = std::move(bindings); }
  const Bindings& bindings() const { return bindings_; }
  ControlScheme scheme = ControlScheme::SteeringWheel;

  // `seconds`: real time since the last update (steering ramps run in real time).
  const ActionState& update(const RawInput& raw, float seconds);
  const ActionState& state() const { return state_; }

 private:
  bool digital(const RawInput& raw, std::string_view action) const;
  float pedal(const RawInput& raw, std::string_view action) const;
  float stick(const RawInput& raw) const;

  Bindings bindings_;
  ActionState state_;
  float rampedSteer_ = 0;
};

}  // namespace engine
