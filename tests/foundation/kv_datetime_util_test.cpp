/*
 * Checks the date helper: its readings of today and now follow the held wall clock, and its static
 * functions turn local fields into padded text and tick counts.
 */
#include "foundation/kv_datetime_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "tests/support/fixed_wall_clock.h"

namespace {

using eng::LocalDateTime;

TEST(KvDateTimeUtil, TodayAndNowFollowTheWallClock) {
  testsupport::FixedWallClock fixed(LocalDateTime{2026, 3, 5, 9, 7, 3, 45'000'000});
  const KvDateTimeUtil& util = KvDateTimeUtil::Instance();
  EXPECT_EQ(util.GetTodayDate(), "2026-03-05");
  EXPECT_EQ(util.GetCurrentTimeString(), "2026-03-05 09:07:03.045");
  EXPECT_EQ(util.GetCurrentTime(), eng::WallClock::Now());
  // The ticks count the local fields, 09:07:03.045, and not UTC, so the number is the same in any
  // zone.
  EXPECT_EQ(util.GetNowTicks(), 639082984230450000);
}

TEST(KvDateTimeUtil, FormatsPadEveryFieldAndCutTheMilliseconds) {
  struct Case {
    LocalDateTime local;
    const char* date;
    const char* dateTime;
  };
  // Fractions are cut, not rounded: 999'999'999 ns shows as .999 and does not carry into the next
  // year, and 999'999 ns shows as .000.
  const std::vector<Case> cases = {
      {{2026, 12, 31, 23, 59, 59, 999'999'999}, "2026-12-31", "2026-12-31 23:59:59.999"},
      {{1, 1, 1, 0, 0, 0, 0}, "0001-01-01", "0001-01-01 00:00:00.000"},
      {{2026, 3, 5, 13, 4, 5, 6'000'000}, "2026-03-05", "2026-03-05 13:04:05.006"},
      {{999, 10, 9, 8, 0, 0, 999'999}, "0999-10-09", "0999-10-09 08:00:00.000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KvDateTimeUtil::FormatDate(c.local), c.date);
    EXPECT_EQ(KvDateTimeUtil::FormatDateTime(c.local), c.dateTime);
  }
}

TEST(KvDateTimeUtil, TicksCountTenthsOfMicrosecondsSinceTheYearOne) {
  // One day is 86,400 s of 10,000,000 ticks, hence 864000000000. In the last case 199 ns holds one
  // whole tick of 100 ns.
  const std::vector<std::pair<LocalDateTime, std::int64_t>> cases = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},
      {{1, 1, 2, 0, 0, 0, 0}, 864000000000},
      {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
      {{2026, 3, 5, 12, 34, 56, 789'000'000}, 639083108967890000},
      {{2026, 3, 5, 12, 34, 56, 199}, 639083108960000001},  // below 100 ns is dropped
  };
  for (const auto& [local, ticks] : cases) {
    EXPECT_EQ(KvDateTimeUtil::Ticks(local), ticks) << KvDateTimeUtil::FormatDateTime(local);
  }
}

}  // namespace
