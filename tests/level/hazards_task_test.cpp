// The timed task: its level by hours survived, the progress that clears it
// and pays, the countdown that warns and fails it, and the cool-down.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/task_manager.h"
#include "tests/support/fresh_singletons.h"

namespace {

// Drives one TaskManager by events on the shared KvEventCenter and by simulated frames, then reads
// its fields and two text widgets. Start redraws until the wanted target comes up, Hours moves the
// countdown or the cool-down, and Progress reports completions. RunSeconds gives delayed steps,
// such as the payout and the closing of the panel, time to happen. A task therefore has to be
// running before Hours or Progress can tell anything about it.
class HazardsTask : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  HazardsTask() {
    engine.random().Seed(11);
    eng::Object& go = engine.CreateObject("TaskPanel");
    task = &go.AddComponent<TaskManager>();
    task->downTimeText = &Widget("DownTime");
    task->taskRateText = &Widget("Rate");
    task->Init(nullptr, nullptr);
  }
  eng::Text& Widget(const char* name) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&task->transform(), false);
    return o.AddComponent<eng::Text>();
  }
  // A running task of `level` aiming at `target`.
  void Start(int level, const std::string& target) {
    // The target is drawn, so SetTask is repeated, at most 200 times, until it matches. The
    // assertion below leaves only this helper: after a failure the calling test still goes on.
    for (int i = 0; i < 200 && task->targetName != target; ++i) task->SetTask(level);
    ASSERT_EQ(task->targetName, target);
  }
  void Hours(int n) {
    // One event is one hour. Frames alone do not count: after a second of them a new task still
    // has its full 24.
    for (int i = 0; i < n; ++i) KvEventCenter::Instance().SendEvent(ev::OnTimeStystemComplete);
  }
  static void Progress(const std::string& name) { KvEventCenter::Instance().SendEvent(ev::OnTaskComplete_0s, name); }
  // Adding a half rounds to the nearest frame, so a quotient just under a whole number loses none:
  // 0.3 s gives 15 frames.
  void RunSeconds(float s) { engine.RunFrames(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }

  eng::Engine engine;
  TaskManager* task = nullptr;
};

TEST_F(HazardsTask, LongerSurvivorsAreOfferedHarderTasksMoreOften) {
  struct Case {
    int hours;
    int threePercent, twoPercent;
  };
  // 100 hours still has the odds of 50, and 200 those of 150, so both belong to the lower bracket.
  const Case cases[] = {{50, 5, 10}, {100, 5, 10}, {150, 15, 15}, {200, 15, 15}, {300, 30, 20}};
  constexpr int kDraws = 4000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours);
    std::array<int, 4> seen{};
    for (int i = 0; i < kDraws; ++i) ++seen[static_cast<std::size_t>(task->tasklevel(c.hours))];
    EXPECT_EQ(seen[0], 0);
    // Five percent of 4000 draws is 200, and the tolerance of two points allows 80 draws either
    // way.
    EXPECT_NEAR(100.0 * seen[3] / kDraws, c.threePercent, 2.0);
    EXPECT_NEAR(100.0 * seen[2] / kDraws, c.twoPercent, 2.0);
  }
}

TEST_F(HazardsTask, ALevelOneOilTaskClearsAtTheFirstBlastAndPays) {
  Start(1, "Oil");
  // The kind of reward is drawn too, so the test follows whichever came up: 500 gold or 10 gems,
  // and nothing of the other.
  const bool gold = task->goldOrGem != 0;
  EXPECT_EQ(task->targetNum, 1);
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.MoneyTaskRewardNum, gold ? 500 : 10);
  EXPECT_EQ(task->taskRateText->text, "0/1");
  Progress("30001");  // an enemy is no barrel
  EXPECT_EQ(task->nowTaskNum, 0);
  Progress("Oil");
  EXPECT_EQ(task->taskRateText->text, "1/1");
  EXPECT_FALSE(task->isTaskStart);
  EXPECT_TRUE(task->isCD);
  EXPECT_GE(task->cDHour, 5);
  EXPECT_LE(task->cDHour, 7);
  RunSeconds(1.1f);
  EXPECT_EQ(RecorderCenter::Instance().GetGold(), gold ? 500 : 0);
  EXPECT_EQ(RecorderCenter::Instance().GetGem(), gold ? 0 : 10);
  RunSeconds(5.0f);
  EXPECT_FALSE(task->object().activeSelf()) << "the panel closes";
}

TEST_F(HazardsTask, AnEnemyTaskCountsEverythingButBarrels) {
  Start(1, "enemy");
  EXPECT_EQ(task->targetNum, 50);
  Progress("Oil");
  Progress("30001");
  Progress("enemy");
  EXPECT_EQ(task->nowTaskNum, 2);
  EXPECT_EQ(task->taskRateText->text, "2/50");
}

TEST_F(HazardsTask, TheCountdownTurnsRedAtEightAndFailsPastNought) {
  Start(2, "Oil");
  // 24 hours less 15 leaves 9, the last hour before the warning colour.
  Hours(15);
  EXPECT_EQ(task->downTimeText->text, "9:00");
  EXPECT_EQ(task->downTimeText->color.g, 1);
  Hours(1);
  EXPECT_EQ(task->downTimeText->text, "8:00");
  EXPECT_EQ(task->downTimeText->color.g, 0) << "red";
  // Nought is still in time; only the hour after it fails the task.
  Hours(8);
  EXPECT_EQ(task->downTimeText->text, "0:00");
  EXPECT_TRUE(task->isTaskStart);
  Hours(1);
  EXPECT_FALSE(task->isTaskStart);
  EXPECT_TRUE(task->isCD);
  // The hour of the failure already counts towards the cool-down.
  EXPECT_GE(task->cDHour, 4);
  EXPECT_LE(task->cDHour, 6);
  Progress("Oil");
  EXPECT_EQ(task->nowTaskNum, 0) << "a failed task takes no progress";
  RunSeconds(0.3f);
  EXPECT_FALSE(task->object().activeSelf());
}

TEST_F(HazardsTask, AStartDuringTheCoolDownIsIgnoredAndOneAfterItRuns) {
  Start(1, "Oil");
  Progress("Oil");
  RunSeconds(6);
  const int coolDown = task->cDHour;
  KvEventCenter::Instance().SendEvent(ev::StartTask_0i, 10);
  // An accepted start needs this second as well before isTaskStart is checked, so a start wrongly
  // taken would show here.
  RunSeconds(1);
  EXPECT_FALSE(task->isTaskStart);
  Hours(coolDown - 1);
  EXPECT_TRUE(task->isCD);
  Hours(1);
  EXPECT_FALSE(task->isCD);
  KvEventCenter::Instance().SendEvent(ev::StartTask_0i, 10);
  EXPECT_TRUE(task->object().activeSelf());
  RunSeconds(1);
  EXPECT_TRUE(task->isTaskStart);
  EXPECT_EQ(task->downTime, 24);
}

}  // namespace
