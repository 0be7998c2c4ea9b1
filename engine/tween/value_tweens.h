// Generic tweens of any value reached through a getter and a setter: the
// widget alpha, fill amounts, light intensities, fields of view and audio
// volumes of the other modules are built on these. The value kind follows
// the end value: float, int, Vector2, Vector3, Vector4 or Color.
//
//   eng::tween::To(light, [&] { return light.intensity; }, [&](float v) { light.intensity = v; }, 0.f, 0.2f);
//
// The start value is read through the getter when the tween starts (after its
// delay). With a target the tween dies with it; without one it lives until it
// finishes or is killed, and the getter and setter must stay valid that long.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_base.h"
#include "engine/tween/tween_values.h"

namespace eng {

class TweenModule;

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
                     std::same_as<T, Vector3> || std::same_as<T, Vector4> || std::same_as<T, Color>;

namespace detail {

// The tween module of the current engine.
TweenModule& CurrentTweens();
Tween AddTween(TweenModule& module, std::unique_ptr<TweenBase> tween);

template <TweenValue T>
class ValueTween final : public TweenBase {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 protected:
  void Begin() override { start_ = getter_ ? getter_() : end_; }
  void Apply(float eased, float) override {
    if (setter_) setter_(eased == 1 ? end_ : LerpUnclamped(start_, end_, eased));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
};

}  // namespace detail

namespace tween {

template <TweenValue T>
Tween To(std::function<std::type_identity_t<T>()> getter, std::function<void(std::type_identity_t<T>)> setter,
         T end, float duration) {
  auto tween = std::make_unique<detail::ValueTween<T>>(std::move(getter), std::move(setter), end);
  tween->duration = duration;
  return detail::AddTween(detail::CurrentTweens(), std::move(tween));
}

template <TweenValue T>
Tween To(const Tracked& target, std::function<std::type_identity_t<T>()> getter,
         std::function<void(std::type_identity_t<T>)> setter, T end, float duration) {
  auto tween = std::make_unique<detail::ValueTween<T>>(std::move(getter), std::move(setter), end);
  tween->duration = duration;
  tween->SetTarget(target);
  return detail::AddTween(detail::CurrentTweens(), std::move(tween));
}

// Kills every tween that dies with `target`.
int Kill(const Tracked& target, bool complete = false);

}  // namespace tween
}  // namespace eng
