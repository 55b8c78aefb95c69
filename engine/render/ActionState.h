#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine {

// What the player asks for this frame, whatever the device: the driving inputs for the vehicle
// controller and the named buttons of the HUD ("pause", "cruise", "engine", "camera", ...).
struct ActionState {
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1
  float steer = 0;     // -1 (full left) .. 1 (full right)
  bool handbrake = false;
  bool horn = false;

  // Every digital action held now, and those that went down or up since the last frame.
  std::set<std::string, std::less<>> held, pressed, released;

  bool isHeld(std::string_view action) const { return held.contains(action); }
  bool wasPressed(std::string_view action) const { return pressed.contains(action); }
  bool wasReleased(std::string_view action) const { return released.contains(action); }
};

}  // namespace engine
