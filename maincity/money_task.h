// The bounty task panel: one kill task at a time for gems, replaced after a
// payout, for gold or by video. The task itself lives in RecorderCenter; the
// panel shows it with the target's model on the stand tagged
// "T_MoneyTaskPoint", pays it and draws the next one.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
class TweenAnimation;
}  // namespace eng
class UIMainCity;

class MoneyTask : public eng::Component {
 public:
  static constexpr int kRefreshPrice = 3000;  // gold
  // Where the task card slides out to and in from, in its parent's units.
  static constexpr float kCardOut = -1050;
  static constexpr float kCardIn = 1050;
  static constexpr float kCardY = -14;

  // Change of task modes.
  enum Mode { kReward = 1, kDoubleReward = 2, kRefreshForGold = 3, kRefreshByVideo = 4 };

  void Init(UIMainCity* view);
  void Open();
  // The price's colour: white with 3000 gold in the purse, else red. Only
  // while the panel shows (the hub calls it on every purse change).
  void UpdatePriceColor();

  void InitText();
  // The monsters (table order) killed at least once.
  std::vector<std::string> GetEnemyName() const;
  void UpdateEnemyModel(const std::string& name);

  // Controls.
  void UpdateTaskToMoney();
  void UpdateTaskToLookAD();
  void SureUpdate();
  void CancelUpdate();
  void GetMoney();
  void GetDoubleMoney();
  void CloseADFiled();
  // The block's "Back": the hub's close handler.
  void Back();

  // Rewarded videos: 0 refresh, 1 double reward.
  void ShowRewardVido(int a);
  void VidoOpen();
  void LookAdUpdateCallBack();
  void LookAdDoubleCallBack();

  eng::Sequence FinshTaskIe1(int i);
  // Draws and stores the next task: a killed ordinary monster other than the
  // current target; without one, the current target again with a fresh
  // count and reward.
  void UpdateTask2();
  // The count and reward for a monster of `level` from `address`'s map: the
  // task table's cell for a roll 0 to 4 (a level outside 1 to 9 keeps them),
  // plus the start-day bonus.
  void OnDisable() override;

  static void SetKillNumberAndReward(const std::string& name, const std::string& address, int level, int& count,
                                     int& gems);

  // The shown copy of the task.
  std::string targetName;
  int targetNumber = 0;
  int rateTarget = 0;
  int rewardNumber = 0;
  std::vector<std::string> enemyNamesKill;
  eng::Ref<eng::Object> enemyPoint, enemyGo;
  eng::Ref<eng::Image> enemyTitle;
  int goldOrLookA = 0;
  int updateOrDouble = 0;
  std::string todaylookADtimes;
  std::string langue;

  // Template.
  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<eng::Text> targetAndNumberText, taskRateText, rewardText, todayLookADTimesText, price;
  eng::Ref<eng::Object> updateBtn, lookAdBtn, getRewardBtn, doubleGetRewardBtn, mask, mask2, infoPanel, adLoad,
      adFilad;
  eng::Ref<eng::TweenAnimation> finshTask;

 private:
  UIMainCity* Hub() const;
  void PayFor(int mode);
  void ShowNextTask(bool withModel);
  void DrawNextTask(bool withModel);
  void ShowVideoRefreshes(int left);
  void ShowFinishedOrNot();
  void Payout(Mode mode);
  void PlaySound(int index) const;

  eng::Ref<UIMainCity> view_;
  // A change of task is under way: a second payout or refresh waits for it.
  bool changing_ = false;
  // The mode of a change not yet paid; 0 once paid.
  int pendingMode_ = 0;
};
