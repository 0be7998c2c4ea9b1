#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace eng {
namespace {
const TimeState& T() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::unscaledTime() { return T().unscaledTime; }
float Time::fixedTime() { return T().fixedTime; }
double Time::realtimeSinceStartup() { return T().realtimeSinceStartup; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
std::int64_t Time::frameCount() { return T().frameCount; }

}  // namespace eng
