#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A marker drawn on the minimap at its object's position. Highlighted markers are drawn at
// `highlightSize` and stay on the minimap's edge when their object is out of view.
class MinimapItem : public Component {
 public:
  std::string sprite;
  Color color{1, 1, 1, 1};
  float size = 16;           // minimap pixels
  float highlightSize = 24;  // minimap pixels
  bool highlighted = false;
};

}  // namespace engine
