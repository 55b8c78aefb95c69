#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/render/InputMapper.h"

namespace engine {

class Log;

// Keyboard and gamepads from SDL's events: held keys, and game controllers opened as they are
// plugged in and closed as they go. Needs SDL's game controller part initialised (the Window
// does it).
class InputDevices {
 public:
  explicit InputDevices(Log& log) : log_(&log) {}
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;
  ~InputDevices();

  // Adds controller mappings (SDL's gamecontrollerdb.txt format) on top of SDL's built-in
  // ones; returns how many were added, or -1 with the reason logged.
  int addMappings(const std::filesystem::path& file);
  // Opens the controllers already connected (their added events may have gone by).
  void openConnected();

  // Takes in keyboard and controller events; others are ignored.
  void handle(const SDL_Event& event);
  // Keys held when the window lost focus never report their release: forget them all.
  void releaseAll() { raw_.keys.clear(); }

  // The state now, with each connected pad's axes and buttons read fresh.
  const RawInput& poll();
  size_t controllerCount() const { return pads_.size(); }

 private:
  void open(int deviceIndex);
  void close(SDL_JoystickID id);

  Log* log_;
  RawInput raw_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace engine
