// The money task's level widget: gem milestones for the hours survived and
// the task line, on a widget of the test's own (no template places it).
#include <gtest/gtest.h>

#include "engine/animation/tween_animation.h"
#include "maincity/money_task_level.h"
#include "tests/maincity/rewards_fixture.h"

namespace {

using rewardstest::RewardsHub;

// Gems go with the widget's targetTimes by position. On map 1001 with targets of 2 and 3 hours,
// the first pays 50 and the second 80.
TEST(RewardsMoneyTaskLevelGems, EachSurvivalMapHasItsMilestoneGems) {
  EXPECT_EQ(MoneyTaskLevel::MilestoneGems("1001"), (std::vector<int>{50, 80, 100, 120, 150}));
  EXPECT_EQ(MoneyTaskLevel::MilestoneGems("1002"), (std::vector<int>{50, 100, 120, 150, 200}));
  EXPECT_EQ(MoneyTaskLevel::MilestoneGems("1003"), (std::vector<int>{80, 120, 150, 200, 250}));
  // Compares two lookups, so it fixes only that the "Net" name shares the plain map's row, not
  // what the row holds.
  EXPECT_EQ(MoneyTaskLevel::MilestoneGems("Net1004"), MoneyTaskLevel::MilestoneGems("1004"));
  EXPECT_EQ(MoneyTaskLevel::MilestoneGems("2001"), (std::vector<int>{5, 10, 15, 30, 50}));
}

class RewardsMoneyTaskLevel : public RewardsHub {
 protected:
  RewardsMoneyTaskLevel() {
    // The level name selects the gem row, so it has to be set before a test calls Init.
    DataCenter::Instance().m_UserArgs.levelXmlName = "1001";
    KvEventCenter::Instance().AddListener(ev::UpdateGem, [this] { ++gemEvents; });
    widget = &canvas->AddComponent<MoneyTaskLevel>();
    widget->moneyTaskInfo = Words("Info");
    widget->targetTime = Words("Time");
    widget->rewardNum = Words("Num");
    widget->RewardText = Words("RewardText");
    // Two targets against a row of five gems: only 50 and 80 can be earned, 130 in all.
    widget->targetTimes = {2, 3};
  }
  // Hides the two-argument Words of the base fixture inside this class; this one creates a text
  // under the canvas instead of reading one.
  eng::Text* Words(const char* name) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&canvas->transform(), false);
    return &o.AddComponent<eng::Text>();
  }

  MoneyTaskLevel* widget = nullptr;
  int gemEvents = 0;
};

TEST_F(RewardsMoneyTaskLevel, EachMilestonePaysItsGemsOnceThenTheNextBegins) {
  widget->Init(nullptr, nullptr);
  EXPECT_EQ(widget->targetTime->text, "2H");
  EXPECT_EQ(widget->rewardNum->text, "x50");
  EXPECT_EQ(widget->moneyTaskInfo->text, "Walker 0/30");
  // Each call is one hour survived, so 2H becomes 1H and nothing is paid yet.
  widget->UpdateTime();
  EXPECT_EQ(widget->targetTime->text, "1H");
  EXPECT_EQ(Store().GetGem(), 0);
  widget->UpdateTime();
  // The gems are paid in the call that reaches zero, while the text is hidden until the next
  // milestone takes its place.
  EXPECT_EQ(Store().GetGem(), 50);
  EXPECT_EQ(gemEvents, 1);
  EXPECT_FALSE(widget->targetTime->object().activeSelf());
  RunSeconds(2.5f);
  EXPECT_TRUE(widget->targetTime->object().activeSelf());
  EXPECT_EQ(widget->targetTime->text, "3H");
  EXPECT_EQ(widget->rewardNum->text, "x80");
  // The new milestone counts its own three hours from the start, not from the level's beginning:
  // 50 + 80 = 130.
  for (int hour = 0; hour < 3; ++hour) widget->UpdateTime();
  EXPECT_EQ(Store().GetGem(), 130);
  RunSeconds(2.5f);
  EXPECT_EQ(widget->target, -1) << "the last milestone of the widget";
  for (int hour = 0; hour < 5; ++hour) widget->UpdateTime();
  EXPECT_EQ(Store().GetGem(), 130);
  EXPECT_EQ(widget->GetReverwd(), 130);
}

TEST_F(RewardsMoneyTaskLevel, TheTaskLineTurnsFinishedOnceTheCountIsReached) {
  widget->Init(nullptr, nullptr);
  EXPECT_FALSE(widget->isFinsh);
  // Reaching the count is enough: 30 of 30 finishes the task.
  Store().SetMoneyTaskTargetRate(30);
  widget->Show();
  RunSeconds(1);
  EXPECT_TRUE(widget->isFinsh);
  EXPECT_EQ(widget->moneyTaskInfo->text, "Walker 30/30");
  EXPECT_EQ(widget->moneyTaskInfo->color, widget->finshColor);
  // A lower count in the store must not undo isFinsh, so the second Show keeps the finished line.
  Store().SetMoneyTaskTargetRate(0);
  widget->Show();  // finished stays finished in this level
  EXPECT_EQ(widget->moneyTaskInfo->text, "Walker 30/30");
}

}  // namespace
