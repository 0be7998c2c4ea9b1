// The statistics panel: the player's lifetime counters from the store, one
// row each (games per mode, best hours per map, best wave, deaths by cause,
// revives, repairs, weather, barrels, bounty tasks, the deadliest monster).
// The hub reads them when it is built and again after a change of language.
// The panel can save a picture of the screen as "Title.png" in the data
// folder.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace eng {
class Button;
class Scrollbar;
class Text;
}  // namespace eng
class TitleToggle;
class UIMainCity;

class Title : public eng::Component {
 public:
  // What the deadliest-monster row shows while no monster has killed the player.
  static constexpr std::string_view kNoEnemy = "??????";
  static constexpr std::string_view kScreenshotFile = "Title.png";

  void Init(UIMainCity* view);
  void Open();
  void UpdateInfo();
  // The id of the monster that killed the player most often (the earliest
  // in the monster list on a tie), or "??????".
  std::string GetEnemyName() const;
  void StartScreenShoot();
  eng::Sequence ScreenShoot();
  // No control starts it: sharing needs a share sheet, which we do not have.
  void TakeSSAndShare() {}
  void Share() {}
  // The "Back" button: the hub closes the panel.
  void Back();

  eng::Ref<eng::Text> titleText;
  eng::Ref<TitleToggle> playLeftGameTimes, playDefLeftGameTimes, LeftTime1001, LeftTime1002, LeftTime1003,
      LeftTime1004, defWaveNumber, deadTimes, hungerTimes, oilBoomDeadTimes, reveieTimes, repTowerTimes, rainTimes,
      sandianTimes, oilBoom, moneyTaskTimes, killYouMostEnemy;
  eng::Ref<eng::Scrollbar> scro;
  eng::Ref<eng::Button> openRankListBtn;

  UIMainCity* uiMian = nullptr;
  std::string killYouEnemyName{kNoEnemy};
  std::string langue;
  std::string hour, times, wave;

 private:
  void LoadUnits();
};
