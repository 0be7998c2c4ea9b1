/*
 * Checks the engine's random generator from fixed seeds, so a failing draw comes back on the next
 * run. Integer ranges leave out their upper bound while float ranges may touch both ends, and both
 * kinds give the lower bound when the range is empty or reversed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <set>
#include <vector>

#include "engine/core/random.h"

namespace {

TEST(EngineRandom, IntegerRangeExcludesItsUpperBoundAndReachesEveryOtherValue) {
  eng::Random random(7);
  std::set<int> seen;
  // With five possible values, 2000 draws make it practically impossible to miss one by chance.
  for (int i = 0; i < 2000; ++i) seen.insert(random.Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(EngineRandom, AnEmptyOrReversedRangeGivesItsLowerBound) {
  eng::Random random(7);
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(4, 1), 4);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(random.Range(2.5f, -1.0f), 2.5f);
}

TEST(EngineRandom, FloatRangeStaysWithinBothEnds) {
  struct Case {
    float min, max;
  };
  // Spans whose rounded width overshoots the top, and one wider than the largest float.
  const Case cases[] = {{-1.3f, 0.7f}, {-0.2f, 0.1f}, {-1.3f, 0.001f}, {0.0f, 1.0f}, {-FLT_MAX, FLT_MAX}};
  for (const Case& c : cases) {
    eng::Random random(11);
    // Each starts at the opposite end, so the first draw replaces both.
    float lowest = c.max, highest = c.min;
    for (int i = 0; i < 20000; ++i) {
      float v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LE(v, c.max) << c.min << ".." << c.max;
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    // Spread over the range, not stuck at one end.
    EXPECT_LT(lowest, c.min + (c.max / 2 - c.min / 2) * 0.1f) << c.min << ".." << c.max;
    // Halving before subtracting keeps the widest span finite, where max - min would overflow to
    // infinity. For 0..1 the margin is 0.5 * 0.1 = 0.05, so the highest draw must exceed 0.95.
    EXPECT_GT(highest, c.max - (c.max / 2 - c.min / 2) * 0.1f) << c.min << ".." << c.max;
  }
}

TEST(EngineRandom, TheSameSeedGivesTheSameDrawsAndReseedingStartsThemAgain) {
  auto draws = [](eng::Random& r) {
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<float>(r.Range(0, 1000)) + r.value());
    return out;
  };
  eng::Random a(42), b(42), c(43);
  const std::vector<float> first = draws(a);
  EXPECT_EQ(first, draws(b));
  EXPECT_NE(first, draws(c));
  // The generator has already moved on by one full set of draws, so a match proves that seeding
  // resets it.
  a.Seed(42);
  EXPECT_EQ(draws(a), first);
}

}  // namespace
