/*
 * Builds tweens that drive a transform through getter and setter lambdas. The public functions
 * pick a matching accessor pair and pass it to make, which creates the tween in the Tweens service
 * and ties it to the transform. Rotations go through RotationTween, which prepares its start and
 * turn in begin and combines them in apply.
 */
#include "engine/tween/TransformTweens.h"

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/Vibration.h"

namespace engine {
namespace {

// Turns a rotation read and written through accessors.
class RotationTween : public Tween {
 public:
  using Getter = std::function<Quat()>;
  using Setter = std::function<void(const Quat&)>;

  RotationTween(Getter get, Setter set, Vec3 endDegrees, RotateMode mode, float duration)
      : Tween(duration),
        get_(std::move(get)),
        set_(std::move(set)),
        end_(endDegrees),
        mode_(mode) {}

 protected:
  // Runs once per tween, so restarts and later loops reuse this start even if other code has
  // turned the transform since.
  void begin() override {
    start_ = get_();
    startEuler_ = toEulerDegrees(start_);
    Quat turn = eulerDegrees(end_) * glm::inverse(start_);
    // q and -q are the same orientation, but a negative w means more than 180 degrees: a 270
    // degree turn has w = cos(135), about -0.71, and negated becomes 90 degrees the other way.
    if (turn.w < 0) turn = -turn;  // the short way round
    turnAngle_ = glm::angle(turn);
    // With almost no angle the axis is undefined, and any unit axis will do.
    turnAxis_ = turnAngle_ > 1e-6f ? glm::axis(turn) : kUp;
  }
  void apply(double p, int lap) override {
    // Incremental loops carry on past 1: halfway through the third, k is 2 + 0.5, so a 90 degree
    // turn stands at 225.
    const auto k = static_cast<float>(lap + p);
    switch (mode_) {
      case RotateMode::Shortest:
        set_(glm::angleAxis(turnAngle_ * k, turnAxis_) * start_);
        break;
      case RotateMode::Beyond360:
        set_(eulerDegrees(interpolate(startEuler_, end_, k)));
        break;
      case RotateMode::LocalAxisAdd:
        // Multiplying on the right turns about the start's own axes; on the left, as in the next
        // case, about the axes outside it.
        set_(start_ * eulerDegrees(end_ * k));
        break;
      case RotateMode::ParentAxisAdd:
        set_(eulerDegrees(end_ * k) * start_);
        break;
    }
  }

 private:
  Getter get_;
  Setter set_;
  Vec3 end_;
  RotateMode mode_;
  Quat start_{1, 0, 0, 0};
  Vec3 startEuler_{0, 0, 0};
  float turnAngle_ = 0;
  Vec3 turnAxis_{0, 1, 0};
};

template <class T, class... Args>
T& make(Transform& t, Args&&... args) {
  T& tween = t.object().engine().service<Tweens>().make<T>(std::forward<Args>(args)...);
  // The lambdas hold a bare reference to t. Tween checks this watch before it calls begin or
  // apply, so the tween ends once the object is gone instead of reaching through it.
  tween.setTargetKey(&t, t.object().lifetime().watch());
  return tween;
}

int index(Axis axis) {
  return static_cast<int>(axis);
}

}  // namespace

ValueTween<Vec3>& tweenMove(Transform& t, Vec3 end, float duration) {
  return make<ValueTween<Vec3>>(
      t, [&t] { return t.position(); }, [&t](const Vec3& v) { t.setPosition(v); }, end, duration);
}

ValueTween<Vec3>& tweenLocalMove(Transform& t, Vec3 end, float duration) {
  return make<ValueTween<Vec3>>(
      t, [&t] { return t.localPosition(); }, [&t](const Vec3& v) { t.setLocalPosition(v); }, end,
      duration);
}

ValueTween<float>& tweenMoveAxis(Transform& t, Axis axis, float end, float duration) {
  const int i = index(axis);
  return make<ValueTween<float>>(
      t, [&t, i] { return t.position()[i]; },
      [&t, i](const float& v) {
        // Read afresh on each step, so tweens on the other axes keep their progress; a position
        // saved at the start would overwrite them.
        Vec3 p = t.position();
        p[i] = v;
        t.setPosition(p);
      },
      end, duration);
}

ValueTween<float>& tweenLocalMoveAxis(Transform& t, Axis axis, float end, float duration) {
  const int i = index(axis);
  return make<ValueTween<float>>(
      t, [&t, i] { return t.localPosition()[i]; },
      [&t, i](const float& v) {
        Vec3 p = t.localPosition();
        p[i] = v;
        t.setLocalPosition(p);
      },
      end, duration);
}

Tween& tweenRotate(Transform& t, Vec3 endDegrees, float duration, RotateMode mode) {
  return make<RotationTween>(
      t, [&t] { return t.rotation(); }, [&t](const Quat& q) { t.setRotation(q); }, endDegrees, mode,
      duration);
}

Tween& tweenLocalRotate(Transform& t, Vec3 endDegrees, float duration, RotateMode mode) {
  return make<RotationTween>(
      t, [&t] { return t.localRotation(); }, [&t](const Quat& q) { t.setLocalRotation(q); },
      endDegrees, mode, duration);
}

ValueTween<Vec3>& tweenScale(Transform& t, Vec3 end, float duration) {
  return make<ValueTween<Vec3>>(
      t, [&t] { return t.localScale(); }, [&t](const Vec3& v) { t.setLocalScale(v); }, end,
      duration);
}

ValueTween<Vec3>& tweenScale(Transform& t, float end, float duration) {
  return tweenScale(t, Vec3{end, end, end}, duration);
}

// `duration` goes both into the path and into the tween's clock; keep the two equal.
Tween& punchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
  return make<VibrationTween<Vec3>>(
      t, [&t] { return t.localScale(); }, [&t](const Vec3& v) { t.setLocalScale(v); },
      punchPath(punch, duration, vibrato, elasticity), duration);
}

}  // namespace engine
