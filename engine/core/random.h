// The engine's own random generator, separate from the game's utility.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : generator_(seed) {}
  void Seed(std::uint32_t seed) { generator_.seed(seed); }
  // Uniform in [min, max): the upper bound excluded; min when max <= min.
  int Range(int min, int max);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  float value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 generator_;
};

}  // namespace eng
