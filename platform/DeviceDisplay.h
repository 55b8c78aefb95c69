#pragma once

namespace engine {
class Engine;
}

namespace platform {

// The device screen's power setting. The desktop face reads neverSleep() to hold off the
// screen saver.
class DeviceDisplay {
 public:
  explicit DeviceDisplay(engine::Engine& /*engine*/) {}
  void setNeverSleep(bool on) { neverSleep_ = on; }
  bool neverSleep() const { return neverSleep_; }

 private:
  bool neverSleep_ = false;
};

}  // namespace platform
