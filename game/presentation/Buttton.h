#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace game {

// The HUD's cruise-control button: its click shows or hides the companion control (the cruise
// speed panel), which closes by itself after 10 seconds of game time; its picture follows the
// bus's cruise-control notice.
class Buttton : public engine::Component {
 public:
  static constexpr double kAutoCloseSeconds = 10;

  engine::ObjectHandle Button;
  bool IsOn = false;
  std::shared_ptr<engine::Sprite> cruison;
  std::shared_ptr<engine::Sprite> cruisonoff;
  engine::Handle<engine::Image> mybtn;

  void start() override;
  void onEnable() override;
  void onDisable() override;

  // The click.
  void ButtonToggle();

 private:
  void refreshPicture();
  engine::Sequence autoClose();

  engine::Event<>::Id cruiseSubscription_ = 0;
};

}  // namespace game
