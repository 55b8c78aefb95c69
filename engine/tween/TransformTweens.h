#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// How a rotation tween reads its end angles: the shortest turn to that orientation, a turn
// through the Euler angles as written (so 0 to 720 spins twice), or angles added to the start
// about the object's own axes or its parent's.
enum class RotateMode { Shortest, Beyond360, LocalAxisAdd, ParentAxisAdd };

enum class Axis { X, Y, Z };

// Shortcuts for tweens of a transform; their target is the transform (kill with &transform).
ValueTween<Vec3>& tweenMove(Transform& t, Vec3 end, float duration);
ValueTween<Vec3>& tweenLocalMove(Transform& t, Vec3 end, float duration);
// One axis of the position, the others left free for other tweens.
ValueTween<float>& tweenMoveAxis(Transform& t, Axis axis, float end, float duration);
ValueTween<float>& tweenLocalMoveAxis(Transform& t, Axis axis, float end, float duration);
Tween& tweenRotate(Transform& t, Vec3 endDegrees, float duration,
                   RotateMode mode = RotateMode::Shortest);
Tween& tweenLocalRotate(Transform& t, Vec3 endDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
ValueTween<Vec3>& tweenScale(Transform& t, Vec3 end, float duration);
ValueTween<Vec3>& tweenScale(Transform& t, float end, float duration);
// Punches the local scale by `punch` and back.
Tween& punchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace engine
