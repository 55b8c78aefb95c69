#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Shortcuts for tweens of interface elements and materials. Each tween's target is the object
// passed in (kill with &image, &group, &material, ...), except that a rectangle's tweens are
// found under its element's transform (kill with &rect.transform()), with the element's turns
// and scales.
ValueTween<Vec2>& tweenAnchoredPosition(RectTransform& rect, Vec2 end, float duration);
// Shakes the anchored position and brings it back (see shakePath).
Tween& shakeAnchoredPosition(RectTransform& rect, float duration, float strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
// The alpha of an image or a text.
ValueTween<float>& tweenAlpha(Graphic& graphic, float end, float duration);
ValueTween<float>& tweenAlpha(OpacityGroup& group, float end, float duration);
ValueTween<Color>& tweenColor(Graphic& graphic, Color end, float duration);
ValueTween<float>& tweenFill(Image& image, float end, float duration);
// A named colour property of a material ("_Tint", "_BaseColor").
ValueTween<Color>& tweenColor(Material& material, const std::string& property, Color end,
                              float duration);

}  // namespace engine
