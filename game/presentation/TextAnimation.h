#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

namespace game {

// Types the level objective out one character at a time on real time, then shows the objective
// panel's OK button (hidden while it types).
class TextAnimation : public engine::Component {
 public:
  static constexpr double kCharacterSeconds = 0.055;

  engine::Handle<engine::Text> MyText;
  std::string arr;

  void onEnable() override;

 private:
  engine::Sequence typeOut();
  void showOkButton();
  engine::SceneObject* okButton();
};

}  // namespace game
