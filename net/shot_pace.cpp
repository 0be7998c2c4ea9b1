#include "net/shot_pace.h"

#include <algorithm>
#include <cmath>

namespace netrelay {

bool ShotPace::Admit(float interval, double now) {
  // A weapon row with no sound interval never initialises; the fastest
  // weapon's pace stands in for one that reaches here anyway.
  const double pace = std::isfinite(interval) && interval > 0 ? interval : 0.05;
  const double most = std::max(2.0, 1.0 / pace);
  if (credit_ < 0) {
    credit_ = most;
  } else if (now > last_) {
    credit_ = std::min(most, credit_ + (now - last_) / pace);
  }
  last_ = std::max(last_, now);
  if (credit_ < 1) return false;
  credit_ -= 1;
  return true;
}

}  // namespace netrelay
