// Every call from the engine into game code goes through Guarded: an exception
// is logged at exception level and the engine goes on with the next call.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/log.h"

namespace eng {

void LogGuardedException(std::string_view where, std::string_view what);

template <class F>
bool Guarded(std::string_view where, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    LogGuardedException(where, e.what());
  } catch (...) {
    LogGuardedException(where, "unknown exception");
  }
  return false;
}

// The same, for calls made every frame whose name costs an allocation to
// make: `makeWhere` runs only when the call fails.
template <class MakeWhere, class F>
  requires std::is_invocable_r_v<std::string, MakeWhere&>
bool Guarded(MakeWhere&& makeWhere, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    LogGuardedException(makeWhere(), e.what());
  } catch (...) {
    LogGuardedException(makeWhere(), "unknown exception");
  }
  return false;
}

}  // namespace eng
