#pragma once

namespace game {

// What the presentation components read from the main menu. The main menu's model derives from
// it; the components find it among the scene's components.
class MenuHooks {
 public:
  virtual ~MenuHooks() = default;
  // How many level entries the level panel of a mode holds (0 for a mode without one).
  virtual int levelButtonCount(int mode) const = 0;
};

}  // namespace game
