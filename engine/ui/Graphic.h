#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Something an interface element draws (an image or a text): a colour, and whether the pointer
// can hit it.
class Graphic : public Component {
 public:
  Color color{};
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
};

}  // namespace engine
