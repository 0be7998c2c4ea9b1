// The engine clock as game code reads it.
#pragma once

#include <cstdint>

namespace eng {

struct TimeState {
  float deltaTime = 0;           // scaled; fixedDeltaTime inside a physics step
  float unscaledDeltaTime = 0;
  float time = 0;                // scaled seconds since start
  float unscaledTime = 0;
  float fixedTime = 0;           // scaled time of the latest physics step
  double realtimeSinceStartup = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.3333333f;
  std::int64_t frameCount = 0;
  std::int64_t stepCount = 0;
  bool inFixedStep = false;
};

// Static reads of the current engine's clock, for game code.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedTime();
  static double realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static std::int64_t frameCount();
};

}  // namespace eng
