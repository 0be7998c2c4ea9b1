// The survival and boss results on the built panel: the score counted up on
// real time while the game stands still, the gold it pays by level, the
// records it beats, and the cheat limit.
#include <climits>

#include "app/data/consts.h"

#include "tests/hud/results_fixture.h"

namespace {

using resultstest::ResultsScene;

// Drives the results panel through survival and boss outcomes, with a new scene for each case.
// Stored values are seeded first, then the show call hands over kills and hours, and simulated
// real seconds carry the count-up to its end. Score is kills plus 100 per hour, so 4899 kills and
// 1 hour make 4999. Records are read straight after the show call where the moment of writing
// matters, while the payment label is read after the wait. The leaderboard case skips the show
// call and works from the stored record alone.
struct PayCase {
  const char* level;
  int kills;
  int hours;
  int score;
  // The expected gold fits a whole-number division by level: 5000 / 12 gives 416 on 1001, and 5000
  // / 8 gives 625 on 1003.
  int reward;
  bool rewardBlock;
  // Kept apart from the block's flag because B1 shows the block without offering to double it.
  bool doubleButton;
};

TEST(ResultsSurvival, ScoreCountsUpAndPaysGoldByLevel) {
  const PayCase cases[] = {
      {"1001", 0, 0, 0, 0, false, false},
      {"1001", 4899, 1, 4999, 0, false, false},  // exactly the limit pays nothing
      {"1001", 4900, 1, 5000, 416, true, true},
      {"1003", 5000, 0, 5000, 625, true, true},
      {"1002", 200000, 0, 200000, 10000, true, true},  // 20,000 capped
      {"Net1004", 8000, 0, 8000, 1000, true, true},
      {"B1", 6000, 0, 6000, 0, true, false},  // boss levels show "x0" alone
  };
  for (const PayCase& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " score " + std::to_string(c.score));
    ResultsScene scene(c.level);
    ASSERT_NE(scene.panel, nullptr);
    // Read before the show call, so the later check measures the payment alone, whatever the purse
    // held.
    const int goldBefore = scene.records().GetGold();
    scene.Ready().ShowLevel(c.kills, c.hours, 0);
    EXPECT_TRUE(scene.root->activeSelf());
    EXPECT_FALSE(scene.LeaveInteractable());
    scene.RunRealSeconds(1.2f);  // the entry animation, then half the count-up
    const int midway = std::stoi(scene.TextAt("Frame/levelModel/Score"));
    // A score of 0 is already reached midway, so there is nothing smaller to expect.
    if (c.score > 0) {
      EXPECT_LT(midway, c.score);
    }
    EXPECT_FALSE(scene.LeaveInteractable());
    scene.RunRealSeconds(2);
    EXPECT_EQ(scene.TextAt("Frame/levelModel/Score"), std::to_string(c.score));
    EXPECT_EQ(scene.TextAt("Frame/levelModel/KillScore"), std::to_string(c.kills));
    EXPECT_EQ(scene.TextAt("Frame/levelModel/LeftText"), std::to_string(c.hours) + "h");
    EXPECT_TRUE(scene.LeaveInteractable());
    EXPECT_EQ(scene.records().GetGold() - goldBefore, c.reward);
    EXPECT_EQ(scene.ShownAt("Frame/LevelReward"), c.rewardBlock);
    EXPECT_EQ(scene.ShownAt("Frame/Buttons/DoubleReward"), c.doubleButton);
    if (c.rewardBlock) {
      EXPECT_EQ(scene.TextAt("Frame/LevelReward/RewardMoneyText"), "x" + std::to_string(c.reward));
    }
    EXPECT_EQ(eng::Time::timeScale(), 0);  // the panel never starts the clock itself
  }
}

struct RecordCase {
  int storedHours;
  int storedScore;
  int hours;
  int kills;
  bool newHours;
  bool newScore;
};

TEST(ResultsSurvival, RecordsAreWrittenOnlyWhenStrictlyBeaten) {
  const RecordCase cases[] = {
      {5, 1500, 5, 1000, false, false},  // equal on both
      {4, 1500, 5, 1000, true, false},
      {5, 1499, 5, 1000, false, true},
      {0, 0, 2, 10, true, true},
      {-3, -50, 0, 0, true, true},  // a damaged negative best is beaten by anything
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.storedHours) + "h " + std::to_string(c.storedScore));
    ResultsScene scene("1002");
    // The records are keyed by level name plus "Hour" or "Score" and must be in place before the
    // show call compares against them.
    scene.records().SetInt("1002Hour", c.storedHours);
    scene.records().SetInt("1002Score", c.storedScore);
    scene.Ready().ShowLevel(c.kills, c.hours, 0);
    const int score = c.kills + 100 * c.hours;
    // Checked before time runs, so the write has to happen in the show call itself and not when
    // the count-up ends.
    EXPECT_EQ(scene.records().GetInt("1002Hour", 0), c.newHours ? c.hours : c.storedHours);
    EXPECT_EQ(scene.records().GetInt("1002Score", 0), c.newScore ? score : c.storedScore);
    EXPECT_EQ(scene.ShownAt("Frame/levelModel/NewDateText"), c.newHours);
    // The label keeps the old best even when it has just been beaten: 1500 against a stored 1499
    // still reads "Best:1499".
    EXPECT_EQ(scene.TextAt("Frame/HightScore"), "Best:" + std::to_string(c.storedScore));
    scene.RunRealSeconds(3);
    EXPECT_EQ(scene.ShownAt("Frame/NewRecord"), c.newScore);
    EXPECT_FALSE(scene.ShownAt("Frame/Niubi"));
  }
}

TEST(ResultsSurvival, ScoresPastTheCheatLimitAreMarkedAndSaturate) {
  struct Case {
    int kills;
    int hours;
    int score;
  };
  const Case cases[] = {
      {2'100'000'001, 0, 2'100'000'001},
      {INT_MAX - 50, 100, INT_MAX},  // would wrap round in 32 bits
      {INT_MAX, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    ResultsScene scene("1001");
    // Every case beats this best, the first by just 1, so the record check below shows that a
    // marked score is still stored.
    scene.records().SetInt("1001Score", 2'100'000'000);
    scene.Ready().ShowLevel(c.kills, c.hours, 0);
    EXPECT_EQ(scene.panel->S, c.score);
    EXPECT_EQ(scene.records().GetInt("Ach_Cheat", 0), 1);
    EXPECT_TRUE(scene.ShownAt("Frame/Niubi"));
    EXPECT_EQ(scene.records().GetInt("1001Score", 0), c.score);
    scene.RunRealSeconds(3);
    EXPECT_EQ(scene.TextAt("Frame/levelModel/Score"), std::to_string(c.score));
    EXPECT_EQ(scene.TextAt("Frame/LevelReward/RewardMoneyText"), "x10000");
  }
}

TEST(ResultsSurvival, PaymentsStayWithinTheStoredPurse) {
  struct Case {
    // A negative purse counts as empty, so -500 ends at 416. From 209,999,900 the sum would be
    // 210,000,316 and stops at 210,000,000.
    int storedGold;
    int goldAfter;
  };
  // A 1001 run of score 5000 pays 416.
  for (const Case& c : {Case{-500, 416}, Case{209'999'900, 210'000'000}, Case{INT_MAX, 210'000'000}}) {
    SCOPED_TRACE(c.storedGold);
    ResultsScene scene("1001");
    scene.records().SetInt(Consts::S_Gold, c.storedGold);
    scene.Ready().ShowLevel(4900, 1, 0);
    scene.RunRealSeconds(3);
    EXPECT_EQ(scene.records().GetGold(), c.goldAfter);
    // The label shows the full payment even when the purse had room for just 100 of it.
    EXPECT_EQ(scene.TextAt("Frame/LevelReward/RewardMoneyText"), "x416");
  }
}

TEST(ResultsSurvival, LeaderboardReportsTheBestScoreOfSurvivalMapsOnly) {
  for (const char* level : {"1001", "Net1004", "2001", "B1", "F10011"}) {
    SCOPED_TRACE(level);
    ResultsScene scene(level);
    // Levels outside survival get a best score too, so their empty report comes from the kind of
    // level and not from a missing record.
    scene.records().SetInt(std::string(level) + "Score", 777);
    scene.Ready().SetIosLiank();
    const bool survival = std::string(level) == "1001" || std::string(level) == "Net1004";
    EXPECT_EQ(scene.platform->reports,
              survival ? std::vector<std::string>{std::string(level) + "LevelScore=777"} : std::vector<std::string>{});
  }
}

}  // namespace
