/*
 * Runs a timed task from hub events. A start event shows a banner, and SetTask then draws the
 * target, goal and reward and sets isTaskStart. From there the hour handler counts downTime while
 * the progress handler counts nowTaskNum; whichever reaches its end first calls StartCoolDown,
 * which clears isTaskStart so that the other can't end the same task too. Success pays the reward
 * in FinshTask, and both ways end in ClosePlane, which hides the panel. isCD blocks new starts
 * until the hour handler has counted cDHour down.
 */
#include "level/task_manager.h"

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/time_system_ui.h"

namespace {
// Interface sounds by index.
constexpr int kSoundBegin = 22;
constexpr int kSoundClear = 23;
constexpr int kSoundFail = 24;
constexpr int kSoundLastHours = 25;
constexpr int kSoundGold = 101;
constexpr int kSoundGem = 102;
constexpr const char* kRewardReason = "LmtTimeTaskReward";

void Show(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}
void Say(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
void Tint(const eng::Ref<eng::Text>& text, const eng::Color& color) {
  if (text) text->color = color;
}
void Forward(const eng::Ref<eng::TweenAnimation>& tween) {
  if (tween) tween->PlayForward();
}
void Backwards(const eng::Ref<eng::TweenAnimation>& tween) {
  if (tween) tween->PlayBackwards();
}
void Sound(int index) { AudioMgr::Instance().PlayUISound(index, 0); }
}  // namespace

void TaskManager::addEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::OnTaskComplete_0s, this, &TaskManager::eh_OnTaskComplete);
  hub.AddListener(ev::OnTimeStystemComplete, this, &TaskManager::eh_OnTimeStystemComplete);
  hub.AddListener(ev::StartTask_0i, this, &TaskManager::eh_StartTask);
}

void TaskManager::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::OnTaskComplete_0s, this, &TaskManager::eh_OnTaskComplete);
  hub.RemoveListener(ev::OnTimeStystemComplete, this, &TaskManager::eh_OnTimeStystemComplete);
  hub.RemoveListener(ev::StartTask_0i, this, &TaskManager::eh_StartTask);
}

// Range leaves out its upper bound, so one is added to make both ends possible: Draw(5, 7) gives
// 5, 6 or 7.
int TaskManager::Draw(int min, int max) const { return engine().random().Range(min, max + 1); }

void TaskManager::Init(eng::Component* m_UiLevel, TimeSystemUI* m_time) {
  isCD = false;
  uiLevel = m_UiLevel;
  timeSystemUI = m_time;
  isTaskStart = false;
  const Language& language = Language::Instance();
  Say(rewardText, language.GetText("RewardText"));
  Say(TimeTask, language.GetText("TimeTaskText"));
  Say(taskClear, language.GetText("TimeClearText"));
  // Hiding the panel leaves its hub listeners in place, as these go only in OnDestroy, so a start
  // event can show it again.
  object().SetActive(false);
}

void TaskManager::eh_StartTask(int sumtime) {
  if (isCD) return;
  if (TimeTask) TimeTask->object().SetActive(true);
  Forward(TimeTaskAni);
  object().SetActive(true);
  StartSequence(StartTaskIE(sumtime));
}

// The task is set behind the standing banner: it is drawn 0.7 s in, the banner starts to leave at
// 2.7 s and is hidden at 3 s.
eng::Sequence TaskManager::StartTaskIE(int sumtime) {
  co_await eng::Seconds(0.7f);
  SetTask(tasklevel(sumtime));
  co_await eng::Seconds(2);
  Backwards(TimeTaskAni);
  co_await eng::Seconds(0.3f);
  if (TimeTask) TimeTask->object().SetActive(false);
}

// One roll from 1 to 100 is held against cumulative limits. For 150 hours they are 15 and 30:
// rolls 1 to 15 give level 3, 16 to 30 level 2 and the other 70 level 1.
int TaskManager::tasklevel(int sumTime) const {
  const int a = Draw(1, 100);
  // Longer survivors are offered the harder tasks more often.
  int three = 30, two = 50;
  if (sumTime <= 100) {
    three = 5, two = 15;
  } else if (sumTime <= 200) {
    three = 15, two = 30;
  }
  return a <= three ? 3 : a <= two ? 2 : 1;
}

void TaskManager::SetTask(int taskLevel) {
  if (taskLevel < 1 || taskLevel > 3) {
    eng::Log::Error("TaskManager: no task of level " + std::to_string(taskLevel));
    return;
  }
  level = taskLevel;
  const TaskLevel& row = kLevels[taskLevel - 1];
  const bool oil = Draw(1, 100) <= 50;
  targetName = oil ? "Oil" : "enemy";
  Show(oilImage, oil);
  Show(enemylImage, !oil);
  // Only 0 of the three draws means gems, so gold comes about twice as often.
  goldOrGem = Draw(0, 2);
  // The text key joins target and level: an oil task of level 2 reads "TaskOilLevel2", so the
  // spelling of targetName matters here as well as in eh_OnTaskComplete.
  Say(taskInfoText, Language::Instance().GetText("Task" + targetName + "Level" + std::to_string(taskLevel)));
  targetNum = oil ? row.oilTarget : row.enemyTarget;
  const int amount = goldOrGem == 0 ? row.gem : row.gold;
  // Kept in the shared user arguments, from where FinshTask reads the amount to pay.
  DataCenter::Instance().m_UserArgs.MoneyTaskRewardNum = amount;
  Say(reward, std::to_string(amount));
  nowTaskNum = 0;
  Say(taskRateText, "0/" + std::to_string(targetNum));
  Show(gemImage, goldOrGem == 0);
  Show(goldImage, goldOrGem != 0);
  downTime = kHours;
  Tint(downTimeText, eng::Color::White());
  Say(downTimeText, std::to_string(downTime) + ":00");
  Show(xialaButton, false);
  Show(taskInfo, true);
  object().SetActive(true);
  Forward(taskCardAni);
  isTaskStart = true;
  isCD = false;
  Sound(kSoundBegin);
  eng::Log::Info("Timed task: " + targetName + " x" + std::to_string(targetNum) + " (level " +
                 std::to_string(taskLevel) + ") for " + std::to_string(amount) + (goldOrGem == 0 ? " gems" : " gold"));
}

void TaskManager::StartCoolDown() {
  isTaskStart = false;
  isCD = true;
  cDHour = Draw(5, 7);
}

void TaskManager::eh_OnTimeStystemComplete() {
  if (isTaskStart) {
    --downTime;
    // Counting from 24, the warning begins with the 16th hour, when 8 is left, and repeats on each
    // later one.
    if (downTime < kWarnBelow) {
      if (downTimeAni) {
        downTimeAni->GoToStart();
        downTimeAni->PlayForward();
      }
      Tint(downTimeText, eng::Color::Red());
      Sound(kSoundLastHours);
    } else {
      Tint(downTimeText, eng::Color::White());
    }
    Say(downTimeText, std::to_string(downTime) + ":00");
    // 0 still belongs to the task: 24 ticks bring the count from 24 to 0, and the 25th fails it.
    if (downTime == -1) {
      // A draw of 5 leaves four further hours after a failure, as the check at the end takes one
      // off in this same tick; a cleared task waits the full five.
      StartCoolDown();
      Backwards(taskCardAni);
      Sound(kSoundFail);
      eng::Log::Info("Timed task: " + targetName + " failed at " + std::to_string(nowTaskNum) + "/" +
                     std::to_string(targetNum));
      StartSequence(ClosePlane());
    }
  }
  // The hour of a failure already counts towards the cool-down.
  if (isCD && --cDHour <= 0) isCD = false;
}

void TaskManager::eh_OnTaskComplete(const std::string& name) {
  if (!isTaskStart) return;
  // Barrels count only for a barrel task; anything else for an enemy task.
  const bool counts = name == targetName || (targetName == "enemy" && name != "Oil");
  if (!counts) return;
  ++nowTaskNum;
  Say(taskRateText, std::to_string(nowTaskNum) + "/" + std::to_string(targetNum));
  if (nowTaskNum < targetNum) return;
  // The task ends here, before the payout: units reported during FinshTask's waits find
  // isTaskStart false and can't pay twice.
  StartCoolDown();
  Sound(kSoundClear);
  if (taskClearAni) {
    taskClearAni->object().SetActive(true);
    taskClearAni->PlayForward();
  }
  eng::Log::Info("Timed task: " + targetName + " cleared");
  StartSequence(FinshTask());
}

eng::Sequence TaskManager::FinshTask() {
  co_await eng::Seconds(1);
  // Both MoneyTaskRewardNum and goldOrGem must still hold SetTask's draw when this wait ends.
  const int amount = DataCenter::Instance().m_UserArgs.MoneyTaskRewardNum;
  KvEventCenter& hub = KvEventCenter::Instance();
  if (goldOrGem != 0) {
    RecorderCenter::Instance().AddGold(amount);
    AppLoggerAgent::Instance().OnBalance(
        "+Gold", std::string(kRewardReason) + DataCenter::Instance().m_UserArgs.levelXmlName, amount);
    AppLoggerAgent::Instance().OnReward(AppLoggerKey::GetRewardGoldKey(kRewardReason), amount);
    hub.SendEvent(ev::UpdateGold);
    Sound(kSoundGold);
  } else {
    RecorderCenter::Instance().AddGem(amount);
    AppLoggerAgent::Instance().OnBalance("+Gem", kRewardReason, amount);
    AppLoggerAgent::Instance().OnReward(AppLoggerKey::GetRewardGemKey(kRewardReason), amount);
    hub.SendEvent(ev::UpdateGem);
    Sound(kSoundGem);
  }
  co_await eng::Seconds(1.5f);
  Backwards(taskCardAni);
  co_await eng::Seconds(1.5f);
  Backwards(taskClearAni);
  co_await eng::Seconds(0.5f);
  if (taskClear) taskClear->object().SetActive(false);
  // The panel goes 4.7 s after the task is cleared: 4.5 s of waits here and 0.2 s in ClosePlane.
  co_await ClosePlane();
}

eng::Sequence TaskManager::ClosePlane() {
  co_await eng::Seconds(0.2f);
  Say(taskInfoText, "");
  Say(downTimeText, "");
  object().SetActive(false);
}

void TaskManager::ShouQi() {
  Show(taskInfo, false);
  Show(xialaButton, true);
}

void TaskManager::XiaLa() {
  Show(taskInfo, true);
  Show(xialaButton, false);
}
