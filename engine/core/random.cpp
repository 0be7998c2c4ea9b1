#include "engine/core/random.h"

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
  return min + (max - min) * t;
}

}  // namespace eng
