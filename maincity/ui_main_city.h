// The main-city hub view, one per main-city scene, made from the template
// "Textures\UI\Prefabs\UIMainCityX" (its object tagged "T_UIMainCity"). The
// application root calls Init once per entry to the main city, right after
// the view is made; Init lays the hub out and initialises every panel in a
// fixed order. The view owns the start and main panels, the two button
// rows, the purse, the equipped weapons' names and icons, the showcases and
// every sub-panel; the open and close handlers run the hub's timed
// transitions (ui_main_city_transitions.cpp).
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "hud/base_ui.h"

namespace eng {
class Animator;
class Button;
class CanvasScaler;
class Image;
class Object;
class Text;
class Toggle;
class TweenAnimation;
}  // namespace eng
class EnemyTitle;
class LookAd;
class MainCitySound;
class MainRolePrefab;
class MainWeaponPrefab;
class MoneyTask;
class Options;
class Quality;
class SelectChallenge;
class SelectDefMap;
class SelectFilm;
class SelectMapUI;
class SelectRole;
class SelectWeapon;
class SignIn;
class Title;
class UIAnimator;

class UIMainCity : public BaseUI {
 public:
  static constexpr float kStandardWidth = 1334;
  static constexpr float kStandardHeight = 750;

  // The view of the hub that holds `from` (its nearest ancestor with a
  // UIMainCity), or the object tagged "T_UIMainCity"; nullptr without one.
  static UIMainCity* Of(const eng::Object& from);

  void Init();
  int initCount() const { return initCount_; }

  void PlaySound(int index);
  void UpdateGold();
  void UpdateGem();
  void UpdateWeaponName();
  void UpdateHeadName();
  void UpdateText();
  void UpdateQuality();
  void GotoLevelScene();
  void ReadyAttack();
  void CloseAllOneBtn();
  void OpenAllOneBtn();
  void OpenAllTwoBtn();
  void CloseAllTwoBtn();
  void SelfCloseBtn(eng::Button* btn);
  void SelfOpenBtn(eng::Button* btn);
  void OpenShop();
  void ExitShop();
  void OpenNetLobby();
  void OpenTapTapForum();
  void OpenMoreGame();
  void UpdateRoleList(const std::string& name);
  std::vector<std::string> FindUserRole() const;
  void DeleteAndExitGame();
  void OpenSgin() {}
  void OpenJS2() {}

  // The panel transitions, bound to the template's buttons.
  void StartOnClick();
  void BackOnClick();
  void OptionsOnClick();
  void ExitOptionOnClick();
  void SelectRoleOnClick();
  void ExitSecltRole();
  void SelectWeaponOnClick(int i);
  void ExitSelectWeaponClick();
  void SelectMapOnClick();
  void ExitSelectMapOnClick();
  void SelectDefMapOnClick();
  void ExitSelectDefMapOnClick();
  void SelectFilmOnClick();
  void ExitSelectFilmOnClick();
  void BossChallengeOnClick();
  void ExitBossChallengeIeOnClick();
  void OpenMoneyTask();
  void ExitMoeyTaskOnClick();
  void TitleOnClick();
  void CloseTitlOnClick();
  void EnemyTitleOnClick();
  void CloseEnemyOnClick();
  void OpenSocial();
  void CloseSocialOnClick();

  // The launch sequence of the pickers' start buttons, run on the picker's
  // own component: 0.2 s, camera "GoToLevelScene", 0.1 s, the role's ready
  // pose, 1.8 s, "ChangeScene_0i" 666.
  eng::Sequence LaunchSequence();

  // Panels and their logic (template).
  eng::Ref<UIAnimator> startPanelUI, mainCityUIPanel;
  eng::Ref<UIAnimator> selectRoleUIPanel, selectWeaponPanel, selectMapPanel, selectDefMapPanel, slecetFilmPlane,
      bossChallengePanel, moneyTaskPanel;
  eng::Ref<eng::Object> optionsUIPanel;
  eng::Ref<eng::Toggle> optionsTogglesFrist;
  eng::Ref<SelectRole> selectRole;
  eng::Ref<SelectMapUI> selectMap;
  eng::Ref<SelectDefMap> defMap;
  eng::Ref<SelectFilm> selectFilm;
  eng::Ref<SelectChallenge> bossChallenge;
  eng::Ref<MoneyTask> moneyTask;
  eng::Ref<Options> options;
  eng::Ref<LookAd> lookAd;
  eng::Ref<SignIn> signIn;
  eng::Ref<EnemyTitle> enemytitle;
  eng::Ref<Title> title;
  eng::Ref<eng::Object> propagandaWindow;
  eng::Ref<eng::TweenAnimation> propagandaWindowDoTween;

  // Showcases and scene objects (Init).
  eng::Ref<MainRolePrefab> mrp;
  eng::Ref<MainWeaponPrefab> mwp;
  eng::Ref<Quality> qua;
  eng::Ref<eng::Animator> mainCityCameraAnimator;
  eng::Ref<eng::Animator> bookAni;

  // Button rows (template).
  std::vector<eng::Ref<eng::Button>> oneBtns, twoBtns;
  eng::Ref<eng::Button> startBtn;
  std::vector<eng::Ref<eng::Button>> buttons;

  // Purse and weapon display (template).
  eng::Ref<eng::Text> goldNumber, gemNumber;
  eng::Ref<eng::TweenAnimation> goldAni;
  eng::Ref<eng::Text> oneWaeponName, twoWeaponName;
  eng::Ref<eng::Image> weapon1, weapon2;

  // Start panel, title and scene look (template).
  eng::Ref<eng::Object> headName, headNameChinese, headNameEnglish;
  std::vector<eng::Ref<eng::TweenAnimation>> blackBgIphoneX;
  eng::Ref<eng::Text> VersionText, dotDelect;
  std::vector<eng::Color> fogClolor;
  eng::Ref<eng::Object> forumBtn, moreGameGo;
  eng::Ref<MainCitySound> mainSound;

  // Layout.
  float standard_width = kStandardWidth;
  float standard_height = kStandardHeight;
  float device_width = 0;
  float device_height = 0;
  float adjustor = 0;

 protected:
  void addEventListener() override;
  void removeEventListener() override;

 private:
  int initCount_ = 0;
};
