/*
 * Holds what a label shows: its string, a shared font and a size.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A text label.
class Text : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 14;
};

}  // namespace engine
