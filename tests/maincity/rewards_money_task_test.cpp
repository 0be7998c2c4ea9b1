// The bounty task: its table and bonus, the next target's draw, and the
// panel on its real block paying and replacing tasks against the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/button.h"
#include "maincity/money_task.h"
#include "maincity/money_task_rules.h"
#include "tests/maincity/rewards_fixture.h"

namespace {

using rewardstest::RewardsHub;

// The cases sample the table at both ends of the levels, 1 and 9. More gems do not always mean
// more kills: level 8 asks for 3 kills at roll 0 and pays 150, while level 1 asks for 100 and pays
// 100.
TEST(RewardsMoneyTaskRules, TheTableGivesKillsAndGemsByLevelAndRoll) {
  struct Case {
    int level, roll, kills, gems;
  };
  for (const Case& c : {Case{1, 0, 100, 100}, Case{2, 3, 30, 30}, Case{3, 0, 100, 120}, Case{3, 4, 20, 30},
                        Case{4, 1, 20, 60}, Case{5, 2, 10, 40}, Case{6, 3, 5, 30}, Case{7, 0, 10, 150},
                        Case{8, 0, 3, 150}, Case{8, 4, 1, 50}, Case{9, 0, 3, 300}, Case{9, 2, 1, 100}}) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.roll));
    const auto cell = money_task::TableCell(c.level, c.roll);
    // The cell is empty outside the table, so this has to stop the test before the dereferences
    // below.
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->kills, c.kills);
    EXPECT_EQ(cell->gems, c.gems);
  }
  for (int level : {0, 10, -1}) EXPECT_FALSE(money_task::TableCell(level, 0)) << level;
  // Rolls count from 0, and level 3 ends at roll 4, so 5 is the first one past its row.
  EXPECT_FALSE(money_task::TableCell(3, 5));
}

TEST(RewardsMoneyTaskRules, MonstersThatComeLateOnTheirMapGiveMoreGems) {
  // Neighbouring days pin each step: 4 to 5, 8 to 9, 11 to 12, 13 to 14 and 15 to 16. Past day 15
  // the bonus falls back to 0 instead of staying at 30.
  const std::pair<int, int> cases[] = {{4, 0}, {5, 5}, {8, 5}, {9, 10}, {11, 10}, {12, 20},
                                       {13, 20}, {14, 30}, {15, 30}, {16, 0}, {0, 0}, {-3, 0}};
  for (const auto& [day, bonus] : cases) EXPECT_EQ(money_task::StartDayBonus(day), bonus) << day;
}

TEST(RewardsMoneyTaskRules, OnlyOrdinaryKilledMonstersOtherThanTheTargetAreCandidates) {
  const std::vector<std::string> killed = {"30001", "30004", "40017", "50010", "31002", "30051", "30006", "9"};
  // 30001 goes because it is the current target; 40017, 50010, 31002, 30051 and 9 go because of
  // their ids. The two that remain keep the order of the input.
  EXPECT_EQ(money_task::Candidates(killed, "30001"), (std::vector<std::string>{"30004", "30006"}));
  EXPECT_TRUE(money_task::Candidates({"30001", "40017"}, "30001").empty());
  EXPECT_TRUE(money_task::Candidates({}, "30001").empty());
}

class RewardsMoneyTask : public RewardsHub {
 protected:
  RewardsMoneyTask() : panel(Panel<MoneyTask>("MoneyTask")), block(panel.object()) {}

  void Init() {
    // Init reads the task from the store and fills the card, so a test must store its task first.
    // Some tests call Init alone to show a changed store again.
    panel.Init(nullptr);
    panel.Open();
  }
  // A change of task runs at most 1 + 0.5 + 0.2 + 0.4 s.
  void Settle() { RunSeconds(2.5f); }
  std::string Card(const std::string& path) { return Words(block, "Card/InfoPanel/" + path); }
  bool CardShows(const std::string& path) { return Shown(block, "Card/InfoPanel/" + path); }
  bool VideoButtonOn() {
    return Find(block, "Card/InfoPanel/LookAdBtn")->GetComponent<eng::Button>()->interactable;
  }
  // Writes the four values that make up a task together, so that no part of an earlier round's
  // task is left behind.
  void StoreTask(const std::string& name, int count, int rate, int reward) {
    Store().SetMoneyTaskTargetName(name);
    Store().SetMoneyTaskTargetNumber(count);
    Store().SetMoneyTaskTargetRate(rate);
    Store().SetMoneyTaskMoneyNumber(reward);
  }

  // Must stay declared before block, which is initialised from it.
  MoneyTask& panel;
  eng::Object& block;
};

TEST_F(RewardsMoneyTask, AFirstStartShowsThirtyWalkersForThirtyGemsUnfinished) {
  Init();
  EXPECT_EQ(Card("TargetAndNumber"), "Walker×30");
  EXPECT_EQ(Card("TaskRate"), "0/30");
  EXPECT_EQ(Card("Reward"), "x30");
  EXPECT_EQ(Card("TodayLookAdTimes"), "Video refreshes today: 1");
  EXPECT_TRUE(CardShows("UpdateBtn"));
  EXPECT_TRUE(CardShows("LookAdBtn"));
  EXPECT_FALSE(CardShows("GetRewardBtn"));
  EXPECT_FALSE(CardShows("DoubleGetRewardBtn"));
  EXPECT_TRUE(VideoButtonOn());
  // The first task is also written to the store, not only shown.
  EXPECT_EQ(Store().GetString("MoneyTaskTargetName", ""), "30001");
}

TEST_F(RewardsMoneyTask, AFinishedTaskShowsGreenProgressAndTheTwoRewardButtons) {
  // 25 kills on a task of 20 are shown as 20/20: the progress stops at the count.
  StoreTask("30004", 20, 25, 60);
  Init();
  EXPECT_EQ(Card("TaskRate"), "20/20");
  EXPECT_FALSE(CardShows("UpdateBtn"));
  EXPECT_FALSE(CardShows("LookAdBtn"));
  EXPECT_FALSE(CardShows("TodayLookAdTimes"));
  EXPECT_TRUE(CardShows("GetRewardBtn"));
  EXPECT_TRUE(CardShows("DoubleGetRewardBtn"));
  const eng::Color green = Find(block, "Card/InfoPanel/TaskRate")->GetComponent<eng::Text>()->color;
  EXPECT_GT(green.g, green.r);
}

TEST_F(RewardsMoneyTask, ADamagedCountOrRewardIsShownUsableAndStaysStored) {
  struct Case {
    int count, reward;
    const char* line;
    const char* progress;
    const char* shownReward;
  };
  // A count of 0 is shown as the usual 30, and a reward of -5 as 0. Taken as stored, 0 kills of 0
  // would already look finished, which is why the reward button is checked as well.
  for (const Case& c : {Case{0, 60, "MoneyTaskTargetNumber 0", "0/30", "x60"},
                        Case{20, -5, "MoneyTaskMoneyNumber -5", "0/20", "x0"}}) {
    SCOPED_TRACE(c.line);
    StoreTask("30004", c.count, 0, c.reward);
    eng::LogCapture log;
    panel.Init(nullptr);
    EXPECT_EQ(log.Count(c.line), 1u);
    EXPECT_EQ(Card("TaskRate"), c.progress);
    EXPECT_EQ(Card("Reward"), c.shownReward);
    EXPECT_FALSE(CardShows("GetRewardBtn")) << "no payout for no kills";
    EXPECT_EQ(Store().GetInt("MoneyTaskTargetNumber", -1), c.count);
    EXPECT_EQ(Store().GetInt("MoneyTaskMoneyNumber", 0), c.reward);
  }
  // Finished with a negative reward: collecting takes no gems.
  Store().SetInt("Gem", 40);
  // The kills are complete this time, so the reward can be collected; -5 counts as 0 and the purse
  // stays at 40 instead of falling to 35.
  StoreTask("30004", 20, 20, -5);
  panel.Init(nullptr);
  panel.GetMoney();
  Settle();
  EXPECT_EQ(Store().GetGem(), 40);
}

TEST_F(RewardsMoneyTask, AnEmptyOrUnknownTargetShowsTheFirstTask) {
  for (const char* stored : {"", "Klingon", "../x"}) {
    SCOPED_TRACE(stored);
    // A count of 7 that must not survive: when the name gives no monster, the whole first task is
    // shown, with its own count of 30.
    Store().SetInt("MoneyTaskTargetNumber", 7);
    Store().SetString("MoneyTaskTargetName", stored);
    eng::LogCapture log;
    Store().InitMoneyTaskItem();  // start-up
    Init();
    EXPECT_EQ(Card("TargetAndNumber"), "Walker×30");
    EXPECT_EQ(log.Count(std::string("\"") + stored + "\""), *stored ? 1u : 0u);
    EXPECT_EQ(log.Count("Undefined text"), 0u);
  }
}

TEST_F(RewardsMoneyTask, ARefreshForGoldCostsExactly3000AndOneGoldShortIsRefused) {
  Store().SetInt("Gold", 2999);
  Init();
  panel.UpdateTaskToMoney();
  EXPECT_EQ(sounds, std::vector<int>{36});
  // The refusal comes before the confirmation opens, so there is nothing to cancel.
  EXPECT_FALSE(Shown(block, "Mask"));
  Settle();
  EXPECT_EQ(Store().GetGold(), 2999);
  EXPECT_EQ(Store().GetString("MoneyTaskTargetName", ""), "30001");

  Store().SetInt("Gold", 3000);
  Store().SetInt("30004Num", 2);  // killed before: a candidate
  // Init ran before the kill was stored, so the panel's list of killed monsters is read again by
  // hand. Without this there would be no candidate and the target would stay 30001.
  panel.enemyNamesKill = panel.GetEnemyName();
  Press(block, "Card/InfoPanel/UpdateBtn");
  ASSERT_TRUE(Shown(block, "Mask"));
  // The first button only opens the confirmation; the gold goes once this one is pressed, 3000 -
  // 3000 = 0.
  Press(block, "Mask/Dialog/SureBtn");
  EXPECT_TRUE(Shown(block, "Mask2")) << "input waits for the new card";
  Settle();
  EXPECT_EQ(Store().GetGold(), 0);
  EXPECT_GE(goldShown, 1);
  // The draw is certain here, because 30004 is the only candidate besides the current target.
  EXPECT_EQ(Store().GetString("MoneyTaskTargetName", ""), "30004");
  EXPECT_EQ(Store().GetInt("S_MoneyTaskTargetRate", -1), 0);
  // Count and reward depend on the roll, so the card is compared with what was stored and not with
  // fixed numbers.
  const int count = Store().GetInt("MoneyTaskTargetNumber", 0);
  EXPECT_EQ(Card("TaskRate"), "0/" + std::to_string(count));
  // A changed card writes the reward with the sign ×, while Init writes it with the letter x.
  EXPECT_EQ(Card("Reward"), "×" + std::to_string(Store().GetInt("MoneyTaskMoneyNumber", 0)));
  EXPECT_FALSE(Shown(block, "Mask2"));
}

TEST_F(RewardsMoneyTask, WithNoOtherKilledMonsterTheTargetStaysWithAFreshCountAndReward) {
  Store().SetInt("Gold", 9000);
  Init();
  ASSERT_TRUE(panel.enemyNamesKill.empty());
  panel.UpdateTaskToMoney();
  panel.SureUpdate();
  Settle();
  EXPECT_EQ(Store().GetString("MoneyTaskTargetName", ""), "30001");
  const int count = Store().GetInt("MoneyTaskTargetNumber", 0);
  // The target stays a level 1 monster, and the roll is random, so each count of that level is
  // accepted.
  const std::set<int> levelOne = {100, 50, 30};
  EXPECT_TRUE(levelOne.contains(count)) << count;
  EXPECT_EQ(Store().GetGold(), 6000);
  // Mask2 blocks input while the card changes. It has to go even when no new target was drawn, or
  // the panel would stay unusable.
  EXPECT_FALSE(Shown(block, "Mask2")) << "the change of task ended";
}

TEST_F(RewardsMoneyTask, TheRewardPaysOnceAndTheDoubleRewardTwiceAfterAVideo) {
  struct Case {
    bool doubled;
    int gems;
  };
  // Starting from 5 gems, the single reward ends at 5 + 60 = 65 and the double one at 5 + 2 × 60 =
  // 125.
  for (const Case& c : {Case{false, 60}, Case{true, 120}}) {
    SCOPED_TRACE(c.doubled ? "double" : "single");
    Store().SetInt("Gem", 5);
    StoreTask("30004", 20, 20, 60);
    Init();
    if (c.doubled) {
      VideoReady();
      ads->ScriptShow(eng::RewardedVideoOutcome::Completed);
      Press(block, "Card/InfoPanel/DoubleGetRewardBtn");
    } else {
      Press(block, "Card/InfoPanel/GetRewardBtn");
      // Comes before any time has run, so the change of task is still under way. The one sound 33
      // and the single payment below show that it is ignored.
      panel.GetMoney();  // a second press while the card slides
    }
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 33), 1);
    EXPECT_TRUE(Shown(block, "Card/InfoPanel/FinshTask"));
    Settle();
    EXPECT_EQ(Store().GetGem(), 5 + c.gems);
    EXPECT_GE(gemsShown, 1);
    // The payment also replaces the task, so progress starts again at 0 and the refresh buttons
    // return.
    EXPECT_EQ(Store().GetInt("S_MoneyTaskTargetRate", -1), 0);
    EXPECT_TRUE(CardShows("UpdateBtn"));
    EXPECT_FALSE(CardShows("GetRewardBtn"));
    EXPECT_FALSE(Shown(block, "Card/InfoPanel/FinshTask"));
    sounds.clear();
  }
}

TEST_F(RewardsMoneyTask, APanelHiddenDuringTheChangeStillPaysOnceAndIsNotLeftBlocked) {
  struct Case {
    float hiddenAfter;  // seconds after the press: before and after the payment
  };
  // The payment falls between the two times. At 0.5 s hiding the panel has to bring it forward; at
  // 1.8 s it is already made and must not be repeated.
  for (const Case& c : {Case{0.5f}, Case{1.8f}}) {
    SCOPED_TRACE(c.hiddenAfter);
    Store().SetInt("Gem", 5);
    StoreTask("30004", 20, 20, 60);
    Init();
    panel.GetMoney();
    RunSeconds(c.hiddenAfter);
    block.SetActive(false);
    // No time runs between hiding and this check, so the payment, 5 + 60, and the reset of
    // progress must be done at once.
    EXPECT_EQ(Store().GetGem(), 65);
    EXPECT_EQ(Store().GetInt("S_MoneyTaskTargetRate", -1), 0);
    RunSeconds(3);
    EXPECT_EQ(Store().GetGem(), 65) << "paid once";
    block.SetActive(true);
    panel.Open();
    EXPECT_FALSE(Shown(block, "Mask2"));
    EXPECT_TRUE(CardShows("UpdateBtn"));
    // The card may have been hidden in the middle of its slide, so it has to be back at its
    // resting place.
    EXPECT_NEAR(Find(block, "Card/InfoPanel")->transform().localPosition().x, 0, 0.01);
  }
}

TEST_F(RewardsMoneyTask, AVideoNotWatchedToTheEndPaysNothing) {
  Store().SetInt("Gem", 5);
  StoreTask("30004", 20, 20, 60);
  Init();
  VideoReady();
  ads->ScriptShow(eng::RewardedVideoOutcome::ClosedEarly);
  panel.GetDoubleMoney();
  Settle();
  EXPECT_EQ(Store().GetGem(), 5);
  EXPECT_TRUE(CardShows("DoubleGetRewardBtn"));
  // No video ready: one is asked for and the loading mark goes at once.
  const int loads = ads->pendingLoads();
  panel.GetDoubleMoney();
  EXPECT_FALSE(Shown(block, "AdLoad"));
  EXPECT_EQ(ads->pendingLoads(), loads + 1);
}

TEST_F(RewardsMoneyTask, ARefreshByVideoSpendsTheDaysOneRefresh) {
  Init();
  VideoReady();
  ads->ScriptShow(eng::RewardedVideoOutcome::Completed);
  panel.UpdateTaskToLookAD();
  // SureUpdate serves both kinds of refresh; the call before it decides whether a video or 3000
  // gold is the price.
  panel.SureUpdate();
  Settle();
  EXPECT_EQ(Store().GetInt("LookADTaskUpdateToady", -1), 0);
  EXPECT_EQ(Card("TodayLookAdTimes"), "Video refreshes today:0");
  EXPECT_FALSE(VideoButtonOn());
  EXPECT_EQ(Store().GetInt("S_MoneyTaskTargetRate", -1), 0);
  // None left: the confirmation does not open again.
  panel.UpdateTaskToLookAD();
  EXPECT_FALSE(Shown(block, "Mask"));
}

TEST_F(RewardsMoneyTask, AGemPurseBeyondItsCapEndsAtTheCap) {
  // Adding 60 still fits an int, so the result shows the cap at work and not an overflow.
  Store().SetInt("Gem", 1'000'000'000);
  StoreTask("30004", 20, 20, 60);
  Init();
  panel.GetMoney();
  Settle();
  EXPECT_EQ(Store().GetGem(), RecorderCenter::kMaxGem);
}

TEST_F(RewardsMoneyTask, ThePriceTurnsRedBelow3000GoldWhileShown) {
  Store().SetInt("Gold", 3000);
  Init();
  eng::Text& price = *Find(block, "Card/InfoPanel/UpdateBtn/Price")->GetComponent<eng::Text>();
  // Exactly 3000 is enough for a refresh, so the price is not red yet.
  EXPECT_EQ(price.color.g, 1.0f);
  Store().SetInt("Gold", 2999);
  // The stored gold alone does not recolour the shown price; the panel has to be told.
  panel.UpdatePriceColor();
  EXPECT_LT(price.color.g, 0.5f);
}

TEST_F(RewardsMoneyTask, TheTargetsModelStandsOnItsPointAndIsReplacedWithTheTask) {
  eng::Object& stand = engine.CreateObject("MoneyTaskPoint");
  // The stand has to exist and carry its tag before Init, which places the first model on it.
  stand.SetTag("T_MoneyTaskPoint");
  Store().SetInt("Gold", 3000);
  Store().SetInt("30004Num", 1);
  Init();
  ASSERT_EQ(stand.transform().childCount(), 1);
  // This refers to the first model, which the refresh below removes, so it must not be used after
  // that.
  const eng::Transform& first = stand.transform().GetChild(0);
  EXPECT_EQ(first.object().name(), "30001(Clone)");
  const float scale = DataCenter::Instance().GetMonsterArgs("30001")->ScaleValueTitle;
  EXPECT_FLOAT_EQ(first.localScale().x, scale);
  panel.UpdateTaskToMoney();
  panel.SureUpdate();
  // The new model is checked only after the change of task has run its time; a count of 1 then
  // means the old one is gone and not merely covered.
  Settle();
  ASSERT_EQ(stand.transform().childCount(), 1) << "the old model goes";
  EXPECT_EQ(stand.transform().GetChild(0).object().name(), "30004(Clone)");
}

}  // namespace
