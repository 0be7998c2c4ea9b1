// The host relays a player's shots no faster than the weapon fires.
#include <gtest/gtest.h>

#include <cmath>

#include "net/shot_pace.h"

namespace {

// Shots sent at `rate` a second for `seconds`, each `bunch` arriving together.
int Passed(float interval, double rate, double seconds, int bunch = 1) {
  netrelay::ShotPace pace;
  int passed = 0;
  const int shots = static_cast<int>(std::lround(rate * seconds));
  for (int i = 0; i < shots; ++i) {
    const double at = (i / bunch) * bunch / rate;
    passed += pace.Admit(interval, at);
  }
  return passed;
}

TEST(ShotPace, HonestFirePassesAndAFloodIsHeldToTheWeapon) {
  struct Case {
    const char* what;
    float interval;
    double rate, seconds;
    int bunch;
    int least, most;
  };
  const Case cases[] = {
      {"fire at the weapon's pace", 0.1f, 10, 10, 1, 100, 100},
      {"the network bunches six shots at a time", 0.1f, 10, 10, 6, 100, 100},
      {"a slow weapon fired at its pace", 0.9f, 1 / 0.9, 18, 1, 20, 20},
      {"four hundred a second on a 0.1 s weapon", 0.1f, 400, 5, 1, 58, 61},
      {"no weapon row: the fastest weapon's pace", 0.0f, 400, 5, 1, 118, 121},
      {"a fault's NaN interval: the fastest weapon's pace", std::nanf(""), 400, 5, 1, 118, 121},
  };
  for (const Case& c : cases) {
    const int passed = Passed(c.interval, c.rate, c.seconds, c.bunch);
    EXPECT_GE(passed, c.least) << c.what;
    EXPECT_LE(passed, c.most) << c.what;
  }
}

TEST(ShotPace, TheCreditDoesNotGrowWhileNobodyShoots) {
  netrelay::ShotPace pace;
  EXPECT_TRUE(pace.Admit(0.5f, 0));
  // A minute's silence saves two shots, not a hundred and twenty.
  int passed = 0;
  for (int i = 0; i < 10; ++i) passed += pace.Admit(0.5f, 60);
  EXPECT_EQ(passed, 2);
  // A clock that went back gives nothing.
  EXPECT_FALSE(pace.Admit(0.5f, 30));
}

}  // namespace
