/*
 * Shakes an object by moving its local position through a list of random offsets around where it
 * started. Begin records that position and makes the list; Apply blends between neighbouring
 * offsets, so it needs Begin to have run. The ShakePosition overloads all end in the one that
 * takes a Random, which builds the tween and hands it to TweenModule.
 */
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/tween/tween_values.h"

namespace eng::tween {
namespace {

// Bounds the offsets made for one shake, whatever duration and vibrato ask for.
constexpr int kMaxShakePoints = 4096;

class ShakeTween final : public detail::TweenBase {
 public:
  ShakeTween(Transform& transform, Random& random, const Vector3& strength, int vibrato, bool fadeOut)
      : transform_(transform), random_(random), strength_(strength), vibrato_(vibrato), fadeOut_(fadeOut) {}

 protected:
  void Begin() override {
    origin_ = transform_.localPosition();
    // Written so that a duration that is not a number counts as 0, as it does for the timing.
    const double seconds = duration > 0 ? static_cast<double>(duration) : 0.0;
    // The number of steps: 0.5 s at vibrato 10 gives 5 steps and so 6 offsets. The clamp below
    // comes before the cast, because casting a double too large for int is undefined.
    const double wanted = std::ceil(seconds * std::max(vibrato_, 1));
    const int count = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(kMaxShakePoints)));
    offsets_.reserve(static_cast<std::size_t>(count) + 1);
    offsets_.push_back(Vector3{0, 0, 0});
    for (int i = 1; i < count; ++i) {
      // With 5 steps the factors are 0.8, 0.6, 0.4 and 0.2, leading down to the closing zero.
      const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
      // Braces evaluate from left to right, so the draws come in x, y, z order.
      offsets_.push_back(Vector3{random_.Range(-1.0f, 1.0f) * strength_.x, random_.Range(-1.0f, 1.0f) * strength_.y,
                                 random_.Range(-1.0f, 1.0f) * strength_.z} *
                         fade);
    }
    // The closing zero brings the object back to its origin.
    offsets_.push_back(Vector3{0, 0, 0});
  }

  void Apply(float eased, float) override {
    const float t = std::clamp(eased, 0.0f, 1.0f);
    const float at = t * static_cast<float>(offsets_.size() - 1);
    // The list has at least two entries, so the subtraction cannot wrap. The cap keeps i + 1 valid
    // at t = 1: with 6 offsets, `at` is 5 and i is 4, which blends fully to the last offset.
    const auto i = std::min(static_cast<std::size_t>(at), offsets_.size() - 2);
    transform_.SetLocalPosition(origin_ + LerpUnclamped(offsets_[i], offsets_[i + 1], at - static_cast<float>(i)));
  }

 private:
  // Held by reference, like random_, so both must outlive the tween's use of them.
  Transform& transform_;
  Random& random_;
  Vector3 strength_;
  int vibrato_;
  bool fadeOut_;
  Vector3 origin_{0, 0, 0};
  std::vector<Vector3> offsets_;
};

}  // namespace

Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato, bool fadeOut) {
  return ShakePosition(transform, duration, strength, vibrato, fadeOut, transform.engine().random());
}

Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato, bool fadeOut,
                    Random& random) {
  Engine& engine = transform.engine();
  auto tween = std::make_unique<ShakeTween>(transform, random, strength, vibrato, fadeOut);
  // Set before the tween is added, since Begin works out the number of steps from it.
  tween->duration = duration;
  // Gives every step the same share of the time.
  tween->ease = Ease::Linear;
  tween->SetTarget(transform);
  return engine.Module<TweenModule>().Add(std::move(tween));
}

Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato, bool fadeOut) {
  return ShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato, fadeOut);
}

}  // namespace eng::tween
