// Pins eng::WallClock to one moment for the life of a test, and frees it again
// even when the test fails half-way.
#pragma once

#include "engine/platform/wall_clock.h"

namespace testsupport {

class FixedWallClock {
 public:
  explicit FixedWallClock(eng::WallClock::TimePoint time) { eng::WallClock::SetFixed(time); }
  explicit FixedWallClock(const eng::LocalDateTime& local) : FixedWallClock(eng::WallClock::FromLocal(local)) {}
  ~FixedWallClock() { eng::WallClock::ClearFixed(); }
  FixedWallClock(const FixedWallClock&) = delete;
  FixedWallClock& operator=(const FixedWallClock&) = delete;

  void Set(eng::WallClock::TimePoint time) { eng::WallClock::SetFixed(time); }
};

}  // namespace testsupport
