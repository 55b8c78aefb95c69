#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/Image.h"

namespace game {

// The few widget capabilities the service layer needs: a text, a picture and a click. They hold
// plain data that the desktop face draws; they stand in for the engine's UI widgets until the
// service screens are built from those.
class AdText : public engine::Component {
 public:
  std::string text;
};

class AdPicture : public engine::Component {
 public:
  std::shared_ptr<const platform::Image> picture;
};

class AdButton : public engine::Component {
 public:
  engine::Event<> onClick;
  // A press: heard only while the button is active and enabled.
  void click() {
    if (activeAndEnabled()) onClick.invoke();
  }
};

}  // namespace game
