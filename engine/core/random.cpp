#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace eng {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(generator_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Draw on a closed grid so both ends can come up.
  std::uniform_int_distribution<std::uint32_t> dist(0, 1u << 24);
  float t = static_cast<float>(dist(generator_)) / static_cast<float>(1u << 24);
  // min + (max - min) * t rounds past max at t = 1 for most ranges, and overflows
  // for a span wider than the largest float; std::lerp is exact at both ends.
  return std::clamp(std::lerp(min, max, t), min, max);
}

}  // namespace eng
