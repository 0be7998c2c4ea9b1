/*
 * Defines the pointer behind the static clock reads and forwards time scale changes to the current
 * engine.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace eng {

namespace detail {
const TimeState* g_currentTime = nullptr;
}  // namespace detail

void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }

}  // namespace eng
