/*
 * Shows the stored bounty task as one line in a level and pays gems for hours survived. Show
 * redraws the line from RecorderCenter, so a kill has to be stored before it is called. UpdateTime
 * lowers target by one per call and, when a stretch is over, starts PayMilestone, which pays and
 * after a pause loads the next length and amount. targetIndex keeps targetTimes and rewards in
 * step, and a target of -1 means nothing is left to count.
 */
#include "maincity/money_task_level.h"

#include <exception>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "level/time_system_ui.h"
#include "maincity/reward_widgets.h"

namespace {

std::string Text(std::string_view id) { return Language::Instance().GetText(id); }

// A missing sound must not stop the widget.
void UiSound(int index) {
  try {
    AudioMgr::Instance().PlayUISound(index, 0);
  } catch (const std::exception& e) {
    eng::Log::Warning(std::string("MoneyTaskLevel: sound ") + std::to_string(index) + ": " + e.what());
  }
}

}  // namespace

// Each list holds five rising amounts, so Init can take front() unchecked. A level not named here
// gets the last list, 110 gems in total.
std::vector<int> MoneyTaskLevel::MilestoneGems(const std::string& level) {
  if (level == "1001") return {50, 80, 100, 120, 150};
  if (level == "1002") return {50, 100, 120, 150, 200};
  if (level == "1003") return {80, 120, 150, 200, 250};
  if (level == "1004" || level == "Net1004") return {80, 150, 200, 250, 300};
  return {5, 10, 15, 30, 50};
}

bool MoneyTaskLevel::TaskFinished() const {
  RecorderCenter& store = RecorderCenter::Instance();
  return store.GetMoneyTaskTargetRate() >= store.GetMoneyTaskTargetNumber();
}

std::string MoneyTaskLevel::TaskLine() const {
  RecorderCenter& store = RecorderCenter::Instance();
  return Text("Name" + store.GetMoneyTaskTargetName()) + " " + std::to_string(store.GetMoneyTaskTargetRate()) + "/" +
         std::to_string(store.GetMoneyTaskTargetNumber());
}

void MoneyTaskLevel::ShowMilestone(bool shown) {
  for (const eng::Ref<eng::Text>& t : {targetTime, RewardText, rewardNum})
    if (t) t->object().SetActive(shown);
  rewards::Show(gemImage, shown);
}

void MoneyTaskLevel::Init(TimeSystemUI* ts, UILevel* ui) {
  tsUI = ts;
  uiLevel = ui;
  targetIndex = 0;
  // A list shorter than five just ends the payments earlier. An empty one gives a target of -1,
  // which hides the milestone and makes UpdateTime return at once.
  if (targetTimes.size() > kMilestones) targetTimes.resize(kMilestones);
  target = targetTimes.empty() ? -1 : targetTimes.front();
  rewards = MilestoneGems(DataCenter::Instance().m_UserArgs.levelXmlName);
  reward = rewards.front();
  subReward = 0;
  // The member called rewards does not hide the namespace: in front of "::" the language looks
  // only for namespaces and types.
  rewards::Write(targetTime, std::to_string(target) + "H");
  rewards::Write(rewardNum, "x" + std::to_string(reward));
  rewards::Write(MoneyTask2, Text("MoneyTaskText") + ":");
  rewards::Write(leftTarget, Text("LevelLifeTargetText") + ":");
  rewards::Write(RewardText, Text("RewardText"));
  rewards::Write(taskFinsh, Text("TaskFinshText"));
  isFinsh = TaskFinished();
  rewards::Write(moneyTaskInfo, TaskLine());
  rewards::Tint(moneyTaskInfo, isFinsh ? finshColor : startColor);
  ShowMilestone(target >= 0);
  Xila();
}

void MoneyTaskLevel::Xila() {
  // shouqi shows while xialaPlane is open and xiala while it is closed; Souqi makes the opposite
  // switch.
  rewards::Show(shouqi, true);
  rewards::Show(xiala, false);
  rewards::Show(xialaPlane, true);
  UiSound(7);
}

void MoneyTaskLevel::Souqi() {
  rewards::Show(shouqi, false);
  rewards::Show(xiala, true);
  rewards::Show(xialaPlane, false);
  UiSound(8);
}

void MoneyTaskLevel::Show() {
  if (isFinsh || !moneyTaskInfo) return;
  moneyTaskInfo->SetText(TaskLine());
  eng::Text* line = moneyTaskInfo.get();
  auto get = [line] { return line->color; };
  auto set = [line](eng::Color c) { line->color = c; };
  const bool finished = TaskFinished();
  // Makes this the last redraw: later calls return at the top, and the line settles in finshColor.
  if (finished) isFinsh = true;
  const eng::Color settle = finished ? finshColor : startColor;
  // A second kill within the 0.8 seconds of a flash would otherwise leave two tweens writing the
  // same colour.
  eng::tween::Kill(*line);
  eng::tween::To<eng::Color>(*line, get, set, showColor, 0.3f)
      .OnComplete(eng::Delegate<void()>::Owned(*line, [line, get, set, settle] {
        eng::tween::To<eng::Color>(*line, get, set, settle, 0.5f);
      }));
}

void MoneyTaskLevel::UpdateTime() {
  if (target < 0) return;  // every milestone paid
  // With target at 3, two calls show 2H and 1H; the third finds old at 1 and pays instead of
  // writing 0H.
  const int old = target--;
  if (old != 1) {
    rewards::Write(targetTime, std::to_string(target) + "H");
    return;
  }
  ShowMilestone(false);
  if (taskFinshAni) taskFinshAni->PlayForward();
  // Added here, before PayMilestone moves reward on to the next amount.
  subReward += reward;
  StartSequence(PayMilestone());
}

eng::Sequence MoneyTaskLevel::PayMilestone() {
  // Counts the milestones paid, and is thereby also the index of the next one.
  ++targetIndex;
  const int paid = reward;
  RecorderCenter::Instance().AddGem(paid);
  AppLoggerAgent& analytics = AppLoggerAgent::Instance();
  analytics.OnBalance("+Gem", "LevelMapAliveTimeReward", paid);
  analytics.OnReward(AppLoggerKey::GetRewardGemKey("LevelMapAliveTimeReward"), paid);
  KvEventCenter::Instance().SendEvent(ev::UpdateGem);
  UiSound(102);
  eng::Log::Info("MoneyTaskLevel: milestone " + std::to_string(targetIndex) + " +" + std::to_string(paid) + " gems");
  // The shorter list decides the end: with three lengths and five amounts, the third payout sets
  // target to -1 and the labels hidden by UpdateTime stay hidden.
  const auto count = static_cast<int>(std::min(targetTimes.size(), rewards.size()));
  if (targetIndex >= count) {
    target = -1;
    co_return;
  }
  co_await eng::Seconds(2);
  if (taskFinshAni) taskFinshAni->PlayBackwards();
  co_await eng::Seconds(0.3);
  target = targetTimes[static_cast<std::size_t>(targetIndex)];
  reward = rewards[static_cast<std::size_t>(targetIndex)];
  rewards::Write(targetTime, std::to_string(target) + "H");
  rewards::Write(rewardNum, "x" + std::to_string(reward));
  ShowMilestone(true);
  UiSound(22);
}
