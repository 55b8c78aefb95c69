/*
 * Keeps the shown share of a filled image within 0 to 1.
 */
#include "engine/ui/Image.h"

#include "engine/core/Math.h"

namespace engine {

void Image::setFillAmount(float amount) {
  fillAmount_ = clamp01(amount);
}

}  // namespace engine
