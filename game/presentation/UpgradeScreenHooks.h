#pragma once

namespace game {

// What a garage bus asks of the upgrade screen when it comes into view: the stat bars and the
// first-time hint follow the bus. The upgrade screen derives from it; the buses find it among
// the scene's components and skip it when there is none.
class UpgradeScreenHooks {
 public:
  virtual ~UpgradeScreenHooks() = default;
  virtual void CalculateFillers() = 0;
  virtual void CheckTutorial() = 0;
};

}  // namespace game
