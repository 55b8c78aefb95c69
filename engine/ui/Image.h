#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture on an interface element. A filled image shows only `fillAmount` (0..1) of itself,
// revealed along its fill method (progress bars and rings).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void setFillAmount(float amount);

  // The texture the sprite is cut from, if any.
  std::shared_ptr<Texture> mainTexture() const { return sprite ? sprite->texture : nullptr; }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
