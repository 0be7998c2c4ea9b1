/*
 * Pins the numbers KvRandomUtil produces: a range without its upper bound, a percentage check, and
 * the path from wall clock to file time to seed. The statistical tests set a fixed seed first, so
 * repeated runs judge the same draws. The last test joins the path together by holding the clock
 * still and comparing a new generator with one seeded by hand.
 */
#include "foundation/kv_random_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <stdexcept>
#include <vector>

#include "tests/support/fixed_wall_clock.h"

namespace {

using namespace std::chrono_literals;

// The widest range tested for its ends has 100 values, so each is expected about 200 times; an end
// that does not come up points to a wrong bound, not to bad luck.
constexpr int kDraws = 20000;

// 2026-03-05 12:34:56.789 UTC.
const eng::WallClock::TimePoint kMoment = eng::WallClock::TimePoint{} + 1772714096s + 789ms;

TEST(KvRandomUtil, RangeStaysInsideItsBoundsAndReachesBothEnds) {
  struct Case {
    int min;
    int max;
    int lowest;   // the smallest value that must come up
    int highest;  // the largest one
  };
  const std::vector<Case> cases = {
      {5, 5, 5, 5},        // equal bounds give min
      {0, 1, 0, 0},        // max is excluded
      {1, 101, 1, 100},
      {-3, 3, -3, 2},
      {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
      {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
  };
  KvRandomUtil random;
  random.SetSeed(1234);
  for (const Case& c : cases) {
    int seenLow = INT_MAX;
    int seenHigh = INT_MIN;
    for (int i = 0; i < kDraws; ++i) {
      const int r = random.Range(c.min, c.max);
      seenLow = std::min(seenLow, r);
      seenHigh = std::max(seenHigh, r);
    }
    EXPECT_EQ(seenLow, c.lowest) << c.min << ".." << c.max;
    EXPECT_EQ(seenHigh, c.highest) << c.min << ".." << c.max;
  }
}

TEST(KvRandomUtil, RangeWithMinAboveMaxIsAnArgumentFailure) {
  KvRandomUtil random;
  EXPECT_THROW(random.Range(2, 1), std::invalid_argument);
  // The difference of these bounds does not fit an int, so the order has to be found by comparing,
  // not by subtracting.
  EXPECT_THROW(random.Range(INT_MAX, INT_MIN), std::invalid_argument);
}

// The shares match a draw from 0 to 99 that must be strictly greater than the rate: for 50, the
// values 51 to 99 hold, which is 49 of 100.
TEST(KvRandomUtil, RateHoldsForDrawsAboveTheRate) {
  struct Case {
    int rate;
    double share;  // of the draws for which Rate holds
  };
  const std::vector<Case> cases = {
      {-1, 1.0}, {INT_MIN, 1.0}, {0, 0.99}, {50, 0.49}, {98, 0.01}, {99, 0.0}, {100, 0.0}, {INT_MAX, 0.0},
  };
  KvRandomUtil random;
  random.SetSeed(99);
  for (const Case& c : cases) {
    int held = 0;
    for (int i = 0; i < kDraws; ++i) held += random.Rate(c.rate) ? 1 : 0;
    const double share = static_cast<double>(held) / kDraws;
    // Shares of 0 and 1 are certainties, so a single stray draw must fail. The others vary: near
    // 0.49 the standard deviation over 20000 draws is about 0.0035, well inside the tolerance.
    if (c.share == 0.0 || c.share == 1.0) {
      EXPECT_EQ(share, c.share) << "Rate(" << c.rate << ")";
    } else {
      EXPECT_NEAR(share, c.share, 0.015) << "Rate(" << c.rate << ")";
    }
  }
}

TEST(KvRandomUtil, SameSeedGivesTheSameSequence) {
  KvRandomUtil a;
  KvRandomUtil b;
  a.SetSeed(42);
  b.SetSeed(7);
  b.Range(0, 10);
  b.SetSeed(42);  // replaces the generator: what was drawn before does not matter
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(KvRandomUtil, FileTimeCountsTenthsOfMicrosecondsSince1601) {
  EXPECT_EQ(KvRandomUtil::FileTime(eng::WallClock::TimePoint{}), 116444736000000000);
  // 1772714096.789 seconds are 17727140967890000 ticks, added to the 1970 value above.
  EXPECT_EQ(KvRandomUtil::FileTime(kMoment), 134171876967890000);
  // Before 1970 the part below 100 ns is dropped downwards, not towards 1970.
  EXPECT_EQ(KvRandomUtil::FileTime(eng::WallClock::TimePoint{} - 1ns), 116444735999999999);
}

TEST(KvRandomUtil, SeedIsCharactersFourToElevenOfTheFileTimeReversed) {
  // An 18-digit file time ends in seven digits below one second. The eight characters taken stop
  // just before them, so the seed changes once a second.
  const std::vector<std::pair<std::int64_t, int>> cases = {
      {134171876967890000, 69678171},  // "134[17187696]7890000"
      {134171876977890000, 79678171},  // a second later: the leading digit moves
      {134171876967899999, 69678171},  // within the same second: the same seed
      {123456789012345678, 10987654},
      {100000000000000000, 0},
      {1234, 4},  // fewer digits than taken: what is there
      {123, 0},
      {-5, 0},    // before 1601
  };
  for (const auto& [fileTime, seed] : cases) {
    EXPECT_EQ(KvRandomUtil::SeedFromFileTime(fileTime), seed) << fileTime;
  }
}

TEST(KvRandomUtil, IsSeededFromTheWallClockWhenMade) {
  // The clock must be fixed before fromClock is made, because the seed is taken during
  // construction.
  testsupport::FixedWallClock fixed(kMoment);
  KvRandomUtil fromClock;
  KvRandomUtil expected;
  expected.SetSeed(69678171);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(fromClock.Range(0, 1 << 30), expected.Range(0, 1 << 30));
}

}  // namespace
