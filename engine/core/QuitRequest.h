#pragma once

namespace engine {

class Engine;

// An engine service: the game asks the app to close (a menu's Quit button); the desktop loop ends
// at the end of the frame in which it was asked.
class QuitRequest {
 public:
  explicit QuitRequest(Engine& /*engine*/) {}
  void request() { requested_ = true; }
  bool requested() const { return requested_; }

 private:
  bool requested_ = false;
};

}  // namespace engine
