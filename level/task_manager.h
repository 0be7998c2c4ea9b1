// A limited-time task offered in a level: blow up oil barrels or kill
// enemies within 24 game hours, for a gold or gem reward; after a task ends
// a cool-down of 5 to 7 game hours passes before another can start.
// "StartTask_0i"(hours survived) starts one, "OnTimeStystemComplete" counts
// one game hour, "OnTaskComplete_0s"(name) one unit of progress ("Oil" from
// every barrel blast). Nothing in the level sends the first two yet, so the
// panel stays hidden in play.
//
// A panel of the level root. It keeps the life cycle of the HUD's panels
// (its hub listeners are added when it wakes and removed with the same
// callbacks when it is destroyed) on a plain component, so that the level
// code does not depend on the HUD's panel base.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace eng {
class Text;
class TweenAnimation;
}  // namespace eng
class TimeSystemUI;

class TaskManager : public eng::Component {
 public:
  // One row of the task table.
  struct TaskLevel {
    int oilTarget, enemyTarget, gem, gold;
  };
  static constexpr TaskLevel kLevels[3] = {{1, 50, 10, 500}, {3, 100, 20, 1000}, {5, 200, 50, 2000}};
  static constexpr int kHours = 24;
  static constexpr int kWarnBelow = 9;

  void Awake() override { addEventListener(); }
  void OnDestroy() override { removeEventListener(); }

  // Not in cool-down, no task running, the banners' texts localised, the
  // panel hidden. `uiLevel` is the level root.
  void Init(eng::Component* uiLevel, TimeSystemUI* time);
  // "StartTask_0i": starts a task unless in cool-down.
  void eh_StartTask(int sumtime);
  // Task level 1 to 3 by hours survived.
  int tasklevel(int sumTime) const;
  // Draws and shows a task of `level`.
  void SetTask(int level);
  // "OnTimeStystemComplete": one game hour passed.
  void eh_OnTimeStystemComplete();
  // "OnTaskComplete_0s": one unit of progress towards `name`.
  void eh_OnTaskComplete(const std::string& name);
  // Bound buttons: collapse and expand the card.
  void ShouQi();
  void XiaLa();
  void Close() {}

  eng::Ref<eng::Text> TimeTask;
  eng::Ref<eng::TweenAnimation> TimeTaskAni;
  eng::Ref<eng::Text> taskClear;
  eng::Ref<eng::TweenAnimation> taskClearAni;
  eng::Ref<eng::Component> uiLevel;
  eng::Ref<TimeSystemUI> timeSystemUI;
  eng::Ref<eng::Object> enemylImage, oilImage, goldImage, gemImage;
  eng::Ref<eng::Object> taskInfo;
  eng::Ref<eng::Object> xialaButton;
  bool isTaskStart = false;
  eng::Ref<eng::Text> taskInfoText;
  eng::Ref<eng::Text> reward;
  eng::Ref<eng::Text> downTimeText;
  int downTime = 0;
  eng::Ref<eng::Text> rewardText;
  int goldOrGem = 0;  // 0 gem, 1 or 2 gold
  eng::Ref<eng::Text> taskRateText;
  int targetNum = 0;
  int nowTaskNum = 0;
  std::string targetName;  // "Oil" or "enemy"
  eng::Ref<eng::TweenAnimation> taskCardAni;
  eng::Ref<eng::TweenAnimation> downTimeAni;
  bool isCD = false;
  int cDHour = 0;
  int level = 0;  // the running task's level

 private:
  void addEventListener();
  void removeEventListener();
  void StartCoolDown();
  eng::Sequence StartTaskIE(int sumtime);
  eng::Sequence ClosePlane();
  eng::Sequence FinshTask();
  int Draw(int min, int max) const;
};
