// The survival map picker: browse every map of the level table, see its lock
// state, best hours and score, pick a target survival time that shows a gem
// reward, and start survival there, or start the defence map.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "level/level_info_base.h"

namespace eng {
class Dropdown;
class Image;
class Object;
class Text;
}  // namespace eng
class UIAnimator;
class UIMainCity;

class SelectMapUI : public eng::Component {
 public:
  // The target survival times the drop-down offers, in game hours.
  static constexpr std::array<int, 5> kTargetHours{72, 120, 168, 240, 360};
  // The gems shown for each target: map index 0, 1, and 2 to 4.
  static constexpr std::array<std::array<int, 5>, 3> kRewards{
      {{5, 10, 30, 80, 150}, {10, 20, 50, 100, 200}, {20, 40, 60, 120, 250}}};
  // The defence map, started from this panel whatever its record says.
  static constexpr int kDefenceScene = 4;
  static constexpr const char* kDefenceLevel = "2001";

  void Init(UIMainCity* view);
  void Open();

  void InitText();
  void UpdataInfo(int index);
  void UpdateReward();
  void GetTarget();
  void LeftOnClick();
  void RightOnClick();
  // The drop-down's change sound: 7 whatever the index.
  void PlaySound(int index);
  void StartGame();
  void StartDefGame();
  void Exit();
  // The "Back" button: Exit, then the hub's close handler.
  void BackOnClick();
  // The platform's achievements screen: there is no game service here.
  void OpenIOSAch();
  void RankListOnClick() {}
  void OpenAchOnClick() {}
  void FaceBookShare() {}
  void TwitterShaer() {}
  void HandleScoreReported1(bool /*success*/) {}

  int selectLevelIndex = 0;
  std::vector<std::string> levelXmlNames;
  std::vector<LevelInfoBase> levelInfoList;
  int currectTarget = kTargetHours[0];
  std::array<int, 5> rewardsList{};
  std::string hourText;
  std::string langue;
  eng::Ref<UIMainCity> uiMainCity;
  eng::Ref<UIAnimator> uiAni;

  // Template.
  eng::Ref<eng::Text> levelNameText, levelIntroduceText, bastLeftTime, score, sumScore, condition, conditionText,
      hourtext, reward;
  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<eng::Image> levelImage;
  eng::Ref<eng::Object> lockImage, noOpen, leftTarget, startGameBtn, unLockBtn, leftBtn, rightBtn, openRankListBtn;
  eng::Ref<eng::Dropdown> selectHour;

 private:
  void StartMap(const std::string& level, int scene);
  int DropdownValue() const;
  std::string ShownName() const;
};
