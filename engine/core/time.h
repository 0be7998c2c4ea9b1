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

namespace detail {
// The clock of the current engine; set by the engine while it lives.
extern const TimeState* g_currentTime;
}  // namespace detail

// Static reads of the current engine's clock, for game code. Only valid while an engine lives.
class Time {
 public:
  static float deltaTime() { return T().deltaTime; }
  static float unscaledDeltaTime() { return T().unscaledDeltaTime; }
  // Inside a physics step this reads the time of that step.
  static float time() { return T().inFixedStep ? T().fixedTime : T().time; }
  static float unscaledTime() { return T().unscaledTime; }
  static float fixedTime() { return T().fixedTime; }
  static double realtimeSinceStartup() { return T().realtimeSinceStartup; }
  static float timeScale() { return T().timeScale; }
  static void SetTimeScale(float scale);
  static float fixedDeltaTime() { return T().fixedDeltaTime; }
  static std::int64_t frameCount() { return T().frameCount; }

 private:
  static const TimeState& T() { return *detail::g_currentTime; }
};

}  // namespace eng
