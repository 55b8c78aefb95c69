#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/ControlBindings.h"

namespace engine {

// One gamepad input through SDL's game controller layout: a button, or an axis (sticks -1..1,
// triggers 0..1).
struct PadInput {
  bool axis = false;
  int code = 0;  // SDL_GameControllerButton or SDL_GameControllerAxis
  friend bool operator==(const PadInput&, const PadInput&) = default;
};

// Which keys and gamepad inputs drive each action. Action names are those of the default file;
// the driving ones are "throttle", "brake", "steerLeft", "steerRight", "steer" (an analog
// stick axis), "handbrake" and "horn"; every other one is a named button.
struct Bindings {
  float keyboardSteerSensitivity = 0;  // steer units per second while a steering key is held
  float keyboardSteerCentring = 0;     // steer units per second back to centre when let go
  float stickDeadZone = 0;             // stick travel ignored around the centre, 0..1
  float padSteerSensitivity = 1;       // stick travel multiplier past the dead zone
  std::map<std::string, std::vector<SDL_Scancode>, std::less<>> keys;
  std::map<std::string, std::vector<PadInput>, std::less<>> gamepad;
  friend bool operator==(const Bindings&, const Bindings&) = default;
};

// A bindings file that cannot be used: what() reads "file: place: problem".
class BindingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game's default bindings (content/input/bindings.json); throws BindingsError when broken.
Bindings loadDefaultBindings(const std::filesystem::path& file);

// The player's bindings: the defaults with the actions the player's file names replaced.
struct PlayerBindings {
  Bindings bindings;
  std::string problem;  // empty when the file was fine or absent
};
// A missing file gives the defaults; a broken one gives the defaults and says why.
PlayerBindings loadPlayerBindings(const Bindings& defaults, const std::filesystem::path& file);

// Writes the whole set (after a remap) so the next start reads it back; replaces the file in
// one step, so a crash mid-write leaves the old file. False with `error` set on failure.
bool saveBindings(const Bindings& bindings, const std::filesystem::path& file, std::string& error);

// The same set by the inputs' names (SDL's own names, as saveBindings writes them).
BindingNames namesOf(const Bindings& bindings);
// Back to device codes over `base` (which gives the settings names do not carry); an unknown name
// is left out, with `error` naming it.
Bindings fromNames(const BindingNames& names, const Bindings& base, std::string& error);

// $XDG_CONFIG_HOME/route62 (default ~/.config/route62).
std::filesystem::path configDirectory();

}  // namespace engine
