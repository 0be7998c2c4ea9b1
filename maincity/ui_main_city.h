// The main-city hub view, one per main-city scene, made from the template
// "Textures\UI\Prefabs\UIMainCityX" (its object tagged "T_UIMainCity"). The
// application root calls Init once per entry to the main city, right after
// the view is made; Init lays the hub out and initialises every panel in a
// fixed order. The view owns the start and main panels, the two button
// rows, the purse, the equipped weapons' names and icons, the showcases and
// every sub-panel; the open and close handlers run the hub's timed
// transitions (ui_main_city_transitions.cpp).
#pragma once

#include <functional>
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
  // The purse's count-up, eased OutQuad: fast at first, settling on the
  // stored value so that its last digits are readable.
  static constexpr float kPurseTweenSeconds = 1.5f;
  // The launch sequence's waits: camera, ready pose, stage change.
  static constexpr float kLaunchCameraWait = 0.2f;
  static constexpr float kLaunchReadyWait = 0.1f;
  static constexpr float kLaunchSceneWait = 1.8f;

  // The view of the hub that holds `from` (its nearest ancestor with a
  // UIMainCity), or the object tagged "T_UIMainCity"; nullptr without one.
  static UIMainCity* Of(const eng::Object& from);

  void Init();
  int initCount() const { return initCount_; }

  // The ad TV's tap, tested each frame (ui_main_city_tv.cpp).
  void Update() override;
  // A tap on the TV (a press whose ray hit its collider): opens the ad TV
  // panel unless the gift is hidden, the lobby window shows or the panel is
  // open already.
  void TapTv();

  // The panel transition whose timed sequence runs now, or "" (the mend:
  // another handler called meanwhile is ignored).
  const std::string& runningTransition() const;
  bool launching() const { return launching_; }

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
  // The view's canvas scaler (none: the one on the view's object).
  eng::Ref<eng::CanvasScaler> canvasScaler;

  // Layout.
  float standard_width = kStandardWidth;
  float standard_height = kStandardHeight;
  float device_width = 0;
  float device_height = 0;
  float adjustor = 0;

  // One step of a panel transition: a wait of `wait` seconds, or an action.
  struct Step {
    float wait = 0;
    std::function<void(UIMainCity&)> act;
  };

 protected:
  void addEventListener() override;
  void removeEventListener() override;

 private:
  // Runs a transition: its at-once steps now, then its timed steps as a
  // sequence on this object. False (logged) while another transition or a
  // launch runs.
  bool Transition(const char* what, bool open, const std::vector<Step>& atOnce, std::vector<Step> timed);
  eng::Sequence RunSteps(std::string what, bool open, std::vector<Step> timed);
  void EnterScreen();
  void BindUnboundBacks();
  void RedrawPurse(const eng::Ref<eng::Text>& widget, int value, int sound);
  void HideBlocks();
  void OpenStorePage(bool forum);

  int initCount_ = 0;
  eng::SequenceHandle transition_{};
  std::string transitionName_;
  bool launching_ = false;
  eng::Ref<eng::Object> tv_;
};
