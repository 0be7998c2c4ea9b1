// The standard family of easing curves, by name. Content names eases as
// written here ("OutQuad", "InOutBack"); a tween with no ease named uses
// kDefaultEase.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace eng {

enum class Ease : std::uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for progress t in [0, 1]: exactly 0 at 0 and 1 at 1.
// Back and Elastic leave [0, 1] on the way (that is their look).
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);
// The ease of that exact name, or nothing.
std::optional<Ease> ParseEase(std::string_view name);
// Every ease, in declaration order.
std::span<const Ease> AllEases();

}  // namespace eng
