// Every call from the engine into game code goes through Guarded: an exception
// is logged at exception level and the engine goes on with the next call.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/log.h"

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

}  // namespace eng
