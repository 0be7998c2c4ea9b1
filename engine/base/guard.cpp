/*
 * Joins the call's name and the error text into one exception-level line.
 */
#include "engine/base/guard.h"

namespace eng {

void LogGuardedException(std::string_view where, std::string_view what) {
  std::string line = "Exception in ";
  line += where;
  line += ": ";
  line += what;
  Log::Exception(line);
}

}  // namespace eng
