/*
 * Turns linear progress into eased progress and maps eases to their names and back. Evaluate
 * settles both ends first and then picks a formula, so the curve helpers only have to be right
 * strictly between 0 and 1. A single table pairs eases with names, and EaseName, ParseEase and
 * AllEases all draw on it. Nothing here changes after compile time, so calls may come in any
 * order.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the Back curves (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
// Elastic curves swing with this period (in units of the tween's length).
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// In, Out and InOut of the power curves.
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
float InOutPow(float t, int n) {
  return t < 0.5f ? 0.5f * Pow(2 * t, n) : 1 - 0.5f * Pow(2 - 2 * t, n);
}

// Four parabolas of the same steepness. k is 2.75 squared, so the first one reaches 1 exactly at t
// = 1 / 2.75, and the constants added to the others make each begin and end at 1. Changing k or
// one of the offsets alone would make the curve jump at the joins.
float OutBounce(float t) {
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) {
    // Puts zero at the middle of this bounce, its lowest point: t = 1.5 / 2.75 gives 0.75.
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

// The quarter-period shift puts the sine at -1 when t is 1, so the curve ends on 1. At t = 0 a
// remainder of about -0.0005 is left, which Evaluate's early return hides.
float InElastic(float t, float period) {
  const float s = period / 4;
  const float u = t - 1;
  return -std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / period);
}

float OutElastic(float t, float period) {
  const float s = period / 4;
  return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

// The order must match the enum, since AllEases promises declaration order. Keep the size in step
// too: a new ease needs an entry here and a case in Evaluate.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

// Copied out of kNames at compile time into static storage, so the span from AllEases stays valid
// for the whole run.
constexpr std::array<Ease, kNames.size()> kAll = [] {
  std::array<Ease, kNames.size()> all{};
  for (std::size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].first;
  return all;
}();

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are exact whatever the curve's arithmetic gives there, so a
  // finished tween lands on its end value to the last bit.
  if (!(t > 0)) return 0;
  // NaN does not get this far: the negated test above is true for it and returns 0.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(kPi * t));
    // The exponential never reaches 0: just after t = 0 it is about 1/1024, a step too small to
    // see from the exact 0 returned above.
    case Ease::InExpo: return std::exp2(10 * (t - 1));
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(10 - 20 * t);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                      : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
    // Negative while t is below about 0.63, which is the pull back before the move.
    case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would halve the overshoot too; the larger factor
      // brings it back to about 10 %.
      const float s = kBackOvershoot * 1.525f;
      if (t < 0.5f) {
        const float u = 2 * t;
        return 0.5f * u * u * ((s + 1) * u - s);
      }
      const float u = 2 * t - 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InElastic: return InElastic(t, kElasticPeriod);
    case Ease::OutElastic: return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * InElastic(2 * t, kElasticInOutPeriod)
                      : 0.5f * OutElastic(2 * t - 1, kElasticInOutPeriod) + 0.5f;
    // The Out curve turned by half a turn, so the small bounces come first.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
  }
  // Reached only by a value that is no enumerator, such as one cast from a bad number; it moves
  // linearly, in line with the name EaseName gives it.
  return t;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [e, name] : kNames) {
    if (e == ease) return name;
  }
  return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (const auto& [e, n] : kNames) {
    if (n == name) return e;
  }
  return std::nullopt;
}

std::span<const Ease> AllEases() { return kAll; }

}  // namespace eng
