/*
 * Checks that the wall clock can be held at one moment and that it converts between time points
 * and local fields in the zone of the process. Tests that expect exact local fields set TZ through
 * a scoped guard, because the zone is state of the whole process. The round trip sets no zone, so
 * it must hold in whatever zone the machine has.
 */
#include "engine/platform/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tests/support/fixed_wall_clock.h"

namespace {

using namespace std::chrono_literals;
using eng::LocalDateTime;
using eng::WallClock;

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // Copied before setenv runs, since the pointer from getenv may not outlive the change.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Empty means TZ was not set at all, which is not the same as set to an empty text; the
  // destructor unsets it only in the first case.
  std::optional<std::string> old_;
};

TEST(WallClock, FixedMomentHoldsUntilCleared) {
  const WallClock::TimePoint moment = WallClock::FromLocal({2026, 3, 5, 12, 0, 0, 0});
  {
    testsupport::FixedWallClock fixed(moment);
    EXPECT_EQ(WallClock::Now(), moment);
    EXPECT_EQ(WallClock::Now(), moment);
  }
  const auto before = std::chrono::system_clock::now();
  const auto now = WallClock::Now();
  // With the guard gone, the reading must lie between two readings of the system clock taken
  // around it.
  EXPECT_GE(now, before);
  EXPECT_LE(now, std::chrono::system_clock::now());
}

TEST(WallClock, SplitsIntoTheFieldsOfTheProcessTimeZone) {
  const WallClock::TimePoint epoch{};
  {
    ScopedTimeZone zone("UTC0");
    EXPECT_EQ(WallClock::ToLocal(epoch + 1500ms), (LocalDateTime{1970, 1, 1, 0, 0, 1, 500'000'000}));
  }
  {
    // POSIX zones count west: this is UTC+05:30.
    ScopedTimeZone zone("XST-5:30");
    EXPECT_EQ(WallClock::ToLocal(epoch), (LocalDateTime{1970, 1, 1, 5, 30, 0, 0}));
    EXPECT_EQ(WallClock::FromLocal({1970, 1, 1, 5, 30, 0, 0}), epoch);
  }
}

TEST(WallClock, MomentsBefore1970KeepTheirSecondAndFraction) {
  ScopedTimeZone zone("UTC0");
  // Half a second before the epoch is 23:59:59.5, not 00:00:00 minus something.
  EXPECT_EQ(WallClock::ToLocal(WallClock::TimePoint{} - 500ms),
            (LocalDateTime{1969, 12, 31, 23, 59, 59, 500'000'000}));
}

TEST(WallClock, LocalFieldsRoundTrip) {
  for (const LocalDateTime& local : {LocalDateTime{2026, 3, 5, 9, 7, 3, 45'000'000},
                                     LocalDateTime{2000, 2, 29, 23, 59, 59, 999'999'999},
                                     LocalDateTime{1999, 12, 31, 0, 0, 0, 1}}) {
    EXPECT_EQ(WallClock::ToLocal(WallClock::FromLocal(local)), local);
  }
}

}  // namespace
