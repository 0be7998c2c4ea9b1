// The money task's widget for a level view: the task line with its progress,
// and gem milestones for the game hours survived in the level (at most five,
// their lengths set on the widget, their amounts by level). Nothing in the
// game places it yet; a level view that does calls Init once its clock and
// view exist, UpdateTime every game hour and Show after each counted kill.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace eng {
class Object;
class Text;
class TweenAnimation;
}  // namespace eng
class TimeSystemUI;
class UILevel;

class MoneyTaskLevel : public eng::Component {
 public:
  static constexpr int kMilestones = 5;

  // The gem amounts of the five milestones on `level`.
  static std::vector<int> MilestoneGems(const std::string& level);

  void Init(TimeSystemUI* ts, UILevel* ui);
  void Xila();
  void Souqi();
  void Show();
  // One game hour passed.
  void UpdateTime();
  int GetReverwd() const { return subReward; }

  eng::Ref<eng::Text> moneyTaskInfo;
  bool isFinsh = false;
  eng::Color startColor = eng::Color::White();
  eng::Color finshColor{0.35f, 0.9f, 0.35f, 1};
  eng::Color showColor{1, 0.85f, 0.2f, 1};
  eng::Ref<eng::Object> xiala, shouqi, xialaPlane, gemImage;
  eng::Ref<eng::Text> leftTarget, MoneyTask2, RewardText, targetTime, rewardNum, taskFinsh;
  // The finished line's tween, played forward at a milestone and back after.
  eng::Ref<eng::TweenAnimation> taskFinshAni;
  eng::Ref<TimeSystemUI> tsUI;
  eng::Ref<UILevel> uiLevel;
  std::vector<int> targetTimes;
  std::vector<int> rewards;
  int target = -1;
  int targetIndex = 0;
  int reward = 0;
  int subReward = 0;

 private:
  std::string TaskLine() const;
  bool TaskFinished() const;
  void ShowMilestone(bool shown);
  eng::Sequence PayMilestone();
};
