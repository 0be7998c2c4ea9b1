/*
 * Starts tweens that move, scale or turn a transform. The builders choose a channel and axis, or a
 * rotation space, and pass through Start, which ties the tween to the transform and adds it to the
 * module of the transform's own engine. From then on the module drives it: Begin reads the start
 * value after the delay, and Apply writes a blend of start and end at each step.
 */
#include "engine/tween/transform_tweens.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/tween/tween_values.h"

namespace eng::tween {
namespace {

// The transform value a VectorTween drives. Read and Write switch over the same cases, so a new
// channel needs a case in both.
enum class Channel { Position, LocalPosition, LocalScale };

Vector3 Read(const Transform& t, Channel channel) {
  switch (channel) {
    case Channel::Position: return t.position();
    case Channel::LocalPosition: return t.localPosition();
    case Channel::LocalScale: return t.localScale();
  }
  // Reached only by a value outside the enum.
  return {};
}

void Write(Transform& t, Channel channel, const Vector3& v) {
  switch (channel) {
    case Channel::Position: t.SetPosition(v); break;
    case Channel::LocalPosition: t.SetLocalPosition(v); break;
    case Channel::LocalScale: t.SetLocalScale(v); break;
  }
}

// Moves all three coordinates, or one (`axis` 0 to 2) leaving the others as
// they are at every frame, so a one-axis move runs beside moves of the others.
class VectorTween final : public detail::TweenBase {
 public:
  // A negative `axis` drives the whole vector; 0 to 2 drives that coordinate alone.
  VectorTween(Transform& transform, Channel channel, int axis, const Vector3& end)
      : transform_(transform), channel_(channel), axis_(axis), end_(end) {}

 protected:
  void Begin() override { start_ = Read(transform_, channel_); }
  void Apply(float eased, float) override {
    // The end lands exactly, not a rounding error away.
    const Vector3 value = eased == 1 ? end_ : LerpUnclamped(start_, end_, eased);
    if (axis_ < 0) {
      Write(transform_, channel_, value);
      return;
    }
    Vector3 v = Read(transform_, channel_);
    // A MoveY to -1.5 from a height of 2.5 writes 0.5 at an eased value of 0.5. The zeros that
    // OnAxis leaves in the other places of end_ are not copied.
    v[axis_] = value[axis_];
    Write(transform_, channel_, v);
  }

 private:
  Transform& transform_;
  Channel channel_;
  int axis_;
  Vector3 start_{0, 0, 0};
  Vector3 end_;
};

class RotationTween final : public detail::TweenBase {
 public:
  RotationTween(Transform& transform, bool local, const Quaternion& end)
      : transform_(transform), local_(local), end_(end) {}

 protected:
  void Begin() override { start_ = local_ ? transform_.localRotation() : transform_.rotation(); }
  void Apply(float eased, float) override {
    // No separate case for the end is needed here, as SlerpUnclamped returns the end rotation
    // itself at 1.
    Quaternion q = SlerpUnclamped(start_, end_, eased);
    if (local_) {
      transform_.SetLocalRotation(q);
    } else {
      transform_.SetRotation(q);
    }
  }

 private:
  Transform& transform_;
  bool local_;
  Quaternion start_{1, 0, 0, 0};
  Quaternion end_;
};

// The tweens keep a plain reference to the transform. The target set here is what makes the module
// drop them, before another step, once the transform is gone.
Tween Start(Transform& transform, std::unique_ptr<detail::TweenBase> tween, float duration) {
  tween->duration = duration;
  // The transform lives exactly as long as its object; either handle will do.
  tween->SetTarget(transform);
  return transform.engine().Module<TweenModule>().Add(std::move(tween));
}

Tween StartVector(Transform& t, Channel channel, int axis, const Vector3& end, float duration) {
  return Start(t, std::make_unique<VectorTween>(t, channel, axis, end), duration);
}

// Puts `value` in one place of a zero vector, so that one-axis moves can share VectorTween with
// the whole ones.
Vector3 OnAxis(int axis, float value) {
  Vector3 v{0, 0, 0};
  v[axis] = value;
  return v;
}

}  // namespace

Tween Move(Transform& t, const Vector3& end, float duration) {
  return StartVector(t, Channel::Position, -1, end, duration);
}
Tween MoveLocal(Transform& t, const Vector3& end, float duration) {
  return StartVector(t, Channel::LocalPosition, -1, end, duration);
}
Tween MoveX(Transform& t, float end, float duration) {
  return StartVector(t, Channel::Position, 0, OnAxis(0, end), duration);
}
Tween MoveY(Transform& t, float end, float duration) {
  return StartVector(t, Channel::Position, 1, OnAxis(1, end), duration);
}
Tween MoveZ(Transform& t, float end, float duration) {
  return StartVector(t, Channel::Position, 2, OnAxis(2, end), duration);
}
Tween MoveLocalX(Transform& t, float end, float duration) {
  return StartVector(t, Channel::LocalPosition, 0, OnAxis(0, end), duration);
}
Tween MoveLocalY(Transform& t, float end, float duration) {
  return StartVector(t, Channel::LocalPosition, 1, OnAxis(1, end), duration);
}
Tween MoveLocalZ(Transform& t, float end, float duration) {
  return StartVector(t, Channel::LocalPosition, 2, OnAxis(2, end), duration);
}

Tween Scale(Transform& t, const Vector3& end, float duration) {
  return StartVector(t, Channel::LocalScale, -1, end, duration);
}
Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }

Tween Rotate(Transform& t, const Quaternion& end, float duration) {
  return Start(t, std::make_unique<RotationTween>(t, false, end), duration);
}
// The angles become a quaternion before the tween sees them, so whole turns are lost: a 270 degree
// turn from no rotation runs as 90 degrees the other way.
Tween Rotate(Transform& t, const Vector3& endEulerDegrees, float duration) {
  return Rotate(t, Euler(endEulerDegrees), duration);
}
Tween RotateLocal(Transform& t, const Quaternion& end, float duration) {
  return Start(t, std::make_unique<RotationTween>(t, true, end), duration);
}
Tween RotateLocal(Transform& t, const Vector3& endEulerDegrees, float duration) {
  return RotateLocal(t, Euler(endEulerDegrees), duration);
}

// Tweens built here target the transform, but others may have been tied to its object, so both are
// searched. A tween has one target at a time, so the two counts can be added.
int Kill(Transform& t, bool complete) {
  TweenModule& module = t.engine().Module<TweenModule>();
  return module.KillTweensOf(t, complete) + module.KillTweensOf(t.object(), complete);
}

}  // namespace eng::tween
