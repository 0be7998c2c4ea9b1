// The level root view, one per fight scene, made from the template
// "Textures\UI\Prefabs\UILevel_IphoneX" (its object tagged "T_UILevel"). The
// application root calls InitLevel once per entry to a fight, before
// "OnFightingSceneLoadOver": it fits the HUD to the screen and sets the
// chosen mode up (survival, boss challenge, defence, story film, tutorial,
// and the two network modes in their two halves), building the player role,
// the spawners, the clock and the HUD's panels, then runs the mode's intro,
// which hands the level over to play. It keeps the player's bars, runs the
// death sequence up to the revive offer, switches the HUD for every menu
// (one MenuState derives time scale, HUD slide and mask from the open
// screens) and opens the mode's results once.
//
// A scene with no level id of its own (the test scenes, "RoleYard") plays in
// mode Wifi: nothing is set up and the testing aid makes the role.
//
// When the results open (or the run ends without them: the tutorial's exit,
// leaving the fight, the program's end) it logs one line, "Level over <level>: hours <h>,
// waves <w>, gold <g>, kills <k>".
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/film_records.h"
#include "app/data/level_records.h"
#include "engine/base/ref.h"
#include "engine/core/sequence.h"
#include "foundation/mvc.h"
#include "hud/menu_state.h"

namespace eng {
struct Color;
class Animator;
class Image;
class Object;
class RectTransform;
class Text;
class Transform;
}  // namespace eng
class Accounts;
class AutoMatBuyButton;
class BuffManager;
class ChangeWeaponUI;
class CorssHair;
class CritManager;
class DrinkUI;
class DrugAndFoodUI;
class GoldManager;
class GrenadeUI;
class GrowBlind;
class KillStatistics;
class LevelInfo;
class LevelUp;
class MinMap;
class PickInfoManager;
class RunWalkUI;
class ShopUI;
class ShotUI;
class UIAnimator;
class AutoMatManager;
class EnemyFactoryManager;
class Flashligh;
class LevelOptions;
class OilFactoryManager;
class PropFactoryManager;
class ReviveDead;
class RoleBase;
class SupplyFactory;
class SupplyUI;
class TimeSystemUI;
class TrapFactoryManager;
class UIDefModelType;
class UINoviceBoot;
class UI_FilmType;

class UILevel : public ViewBase {
 public:
  static constexpr float standard_width = 1334;
  static constexpr float standard_height = 750;
  // Intro waits, seconds of scaled game time.
  static constexpr float kCrosshairDelay = 0.5f;
  static constexpr float kDefenceIntro = 7;
  static constexpr float kDefenceJoinSoundLife = 5;
  static constexpr float kTutorialIntro = 15;

  // The level root of the running fight, or empty.
  static eng::Ref<UILevel> instance() { return s_instance; }

  void Awake() override;
  // Fits the HUD again when the screen changed size (a window resized).
  void Update() override;
  void OnDestroy() override;

  std::string Name() const override { return "UI_Level"; }
  void RegisterEvent() override;
  void HandleEvent(std::string_view eventName, const std::any& data) override;

  void InitLevel(const std::string& levelName);

  // --- Building operations.
  // Every active scene object with the tag.
  static std::vector<eng::Ref<eng::Object>> GetGos(const std::string& tag);
  // Places a random row's obstacle at each point under "Environment/Obstacle";
  // capped rows (Number ≥ 1) at most Number times. When every row is capped
  // and used up the points left stay empty (logged once).
  void InitObstacle(std::vector<ObstacleArgs>& rows, const std::vector<eng::Ref<eng::Object>>& points);
  // Single play: makes "Role/Prefabs/" + roleName at the spawn point, binds
  // it to its rows, makes it the fight's main role, gives it the joystick
  // bridge and a first-person camera, and sets it up for the fight. The
  // role, or nullptr (logged, nothing left behind) when any step refuses.
  RoleBase* InitRolePrefabs(const std::string& roleName, const eng::Transform& spawn);
  // The main camera in first-person position under the role.
  void setCamera4Fps();
  // Spawner builders: the template "Environment/<Kind>/" + level + "<Kind>"
  // at the origin, its spawner initialised. None (logged) when the template
  // is missing or lacks the component.
  EnemyFactoryManager* InitEnemyFacroy(const std::string& level);
  EnemyFactoryManager* InitEnemyFacroyFilm(const std::string& level, int random);
  EnemyFactoryManager* InitEnemyFacroyBoss(const std::string& level);
  PropFactoryManager* InitPropFacroy(const std::string& level);
  OilFactoryManager* InitOilFactory();
  SupplyFactory* InitSupplyFactory();
  TrapFactoryManager* InitTrapFactory();

  // --- Mode set-ups, each ending in its intro.
  void LevelFun(const std::string& level);
  void bossChallengeFunc(const std::string& level);
  void DefModelFun();
  void InitFilmModel();
  void NoviceBootFun();

  // What the level's machines, crates and missions call back.
  void ShowBuyButton(eng::Object* machine);
  void CloseBugButton();
  // The buy button pressed: the shop opens and, until the in-level shop
  // comes, closes at once.
  void OpenShop();
  void CloseShop();
  void OpenAutoMatLight() { canAutoMatUse = true; }
  void VictoryFilm();
  void VictoryFilm2();
  void IntoGoAccounts();
  void CloseBigMask();
  // The tutorial's exit and the player leaving the level.
  void ExitLevel();

  // --- Panels, menus and results.
  // The network layer hands over the local player's role.
  void Net_SetMainRole(RoleBase* role);
  // Health and stamina bars from the role's fractions.
  void InitHpAndVitUI();
  // "Environment/AutoMat/" + level + "AutoMatManager" at the origin, kept in
  // autoMatManager; none (logged) when missing.
  AutoMatManager* InitAutoMatManager(const std::string& level);
  // The HUD pause button (Esc on desktop) and the options panel's close.
  void PashAndOptionOnClick();
  void CloseOptions();
  // The level-up chooser closed after a pick; the host's offer replayed.
  void CloseLevelUp();
  void NetShowLevelUp();
  void NetSendShowLevelUp();
  // Opens the results of the mode, once per level; later calls are logged
  // and do nothing.
  void GoAccounts();
  // Network set-up halves: the first started by InitLevel, the second by
  // the network fight manager once every player has spawned.
  void Net_LevelFun_02(const std::string& levelXmlName);
  void Net_DefModel_02();

  // The screens open now (shop, pause, level-up chooser, death, results...)
  // and what they make of the time scale, the HUD slide and the mask.
  const MenuState& menus() const { return menus_; }
  // True once the results opened (or the tutorial left for the main city).
  bool resultsOpened() const { return resultsOpened_; }

  // The run's end line, once per level root.
  void LogLevelOver();
  bool levelOverLogged() const { return levelOver_; }
  // The level's kills: its enemy spawner's deaths, in every mode; with no
  // spawner (a network client) the kill events heard.
  int kills() const;

  // The level id of the last InitLevel; empty before it.
  const std::string& levelName() const { return levelName_; }

  // The local player's role; empty until one is made.
  eng::Ref<RoleBase> TheMainPlayer;

  // The level's widgets and panels (set on the template).
  eng::Ref<TimeSystemUI> timeSystemUI;
  eng::Ref<AutoMatBuyButton> ambb;
  eng::Ref<AutoMatManager> autoMatManager;
  eng::Ref<SupplyUI> supplyUI;
  eng::Ref<UIDefModelType> uiDef;
  eng::Ref<UI_FilmType> uiFilmType;
  eng::Ref<UINoviceBoot> noviceBootUI;
  eng::Ref<LevelOptions> levelOptions;
  eng::Ref<ReviveDead> revi;
  eng::Ref<Flashligh> flashlight;
  eng::Ref<Accounts> accounts;
  eng::Ref<LevelInfo> levelInfoText;
  eng::Ref<eng::Image> HP;
  eng::Ref<eng::Image> Vit;
  eng::Ref<eng::Image> Hunger;
  eng::Ref<eng::Object> hungerWarring;
  eng::Ref<LevelUp> levelUp;
  eng::Ref<DrugAndFoodUI> drugUI1;
  eng::Ref<DrugAndFoodUI> foodUI1;
  eng::Ref<DrinkUI> drinkUI;
  eng::Ref<GrenadeUI> grenadeUI;
  eng::Ref<ChangeWeaponUI> changeWeapon;
  eng::Ref<RunWalkUI> runwalk;
  eng::Ref<KillStatistics> killStatic;
  eng::Ref<ShotUI> shotUI;
  eng::Ref<ShopUI> shop;
  eng::Ref<PickInfoManager> pIm2;
  eng::Ref<GoldManager> goldManager;
  eng::Ref<UIAnimator> uiAni;
  eng::Ref<GrowBlind> growBlindController;
  eng::Ref<eng::Animator> doDamageAni;
  eng::Ref<MinMap> minMap;
  eng::Ref<eng::RectTransform> buffRectTra;
  eng::Ref<eng::Transform> netInfo;
  std::vector<eng::Ref<eng::Object>> Net_ShouldCloseObject_Sur;
  std::vector<eng::Ref<eng::Object>> Net_ShouldCloseObject_Def;
  eng::Ref<eng::Object> black;
  eng::Ref<eng::Object> bigMask;
  eng::Ref<eng::Object> damageRed;
  eng::Ref<eng::Object> movejoker;
  eng::Ref<eng::Object> RescueNumGO;
  eng::Ref<eng::Text> TaskFinshText;
  eng::Ref<eng::Text> BossDJS;
  bool canAutoMatUse = true;
  bool isTest = false;

  // Set at set-up.
  eng::Ref<eng::Object> startGameAni;
  std::vector<eng::Ref<eng::Object>> obstaclePosList;
  float device_width = 0;
  float device_height = 0;
  float adjustor = 0;

 private:
  static eng::Ref<UILevel> s_instance;

  void FitScreen();
  void HideIfSet(const eng::Ref<eng::Object>& go) const;
  void ShowIfSet(const eng::Ref<eng::Object>& go) const;
  void PanelActive(eng::Object* panel, bool active) const;
  template <class T>
  T* BuildSpawner(const std::string& kind, const std::string& level);
  RoleBase* MakeRoleAt(const std::string& tag);
  void PlaceObstacles(const std::string& level);
  void SurvivalOpening();
  void ShowHUDOnDeath();
  void InitOptions(const std::string& level, bool withMusic = false);
  void ReadyForIntro();
  void HandOver();
  eng::Object* MakeJoinSound(const std::string& name);

  eng::Sequence StartGame();
  eng::Sequence StartChallenge();
  eng::Sequence DedModelIE();
  eng::Sequence FilmIE(FilmArgs fa);
  eng::Sequence NoviceBootIE();
  eng::Sequence VictoryFilmIE();
  eng::Sequence VictoryFilmIE2();
  eng::Sequence DeadPash(int cause);
  eng::Sequence DJSIE();
  eng::Sequence CloseOptoionsPlane();
  eng::Sequence Net_LevelFun_01(std::string level);
  eng::Sequence Net_DefModel_01();
  eng::Sequence NetSurvivalIntro(std::string level);
  eng::Sequence NetDefenceIntro();

  // Menu screens: each change re-derives time scale, HUD slide and mask.
  void OpenMenu(MenuScreen screen);
  void CloseMenu(MenuScreen screen);
  void ApplyMenus();
  // Gives the desktop keys' Esc its buttons: the pause button in play, and
  // each panel's close or back button.
  void BindDesktopKeys();
  // The panels every survival-like set-up initialises after the role.
  void InitRolePanels();
  void InitShopAndMap(const std::string& level, const std::string& mapScene);
  void DefencePlay(const std::string& clockLevel);
  void CloseBigMapQuietly();
  // Once per level: the mode's results (or, in the tutorial, the main city).
  bool TakeResults(const char* caller);
  void ShowLevelResults();
  void RegisterHudListeners(bool add);

  void eh_UpdateHp(float f);
  void eh_ShowDoDamage();
  void eh_UpdateVit(float f);
  void eh_UpdateHunger(float f);
  void eh_UpdateHungerColor(eng::Color color);
  void eh_OpenHungerWaring();
  void eh_CloseHungerWaring();
  void eh_RevivePash();
  void eh_ReviveStarts();
  bool DeathOn() const;
  void eh_ShowLevelUp();
  void eh_onBossDead();
  void eh_ShowMoneyTask() {}

  void eh_DeadIng(int cause);
  void eh_KillHeard();  // a story or defence kill
  void eh_Leave();

  std::string levelName_;
  eng::Ref<eng::Object> tutorialJoin_;
  int kills_ = 0;
  bool levelOver_ = false;
  MenuState menus_;
  bool hudIn_ = true;          // where the HUD slide last left the HUD
  bool setUp_ = false;         // a mode's set-up ran (not mode Wifi)
  bool tutorial_ = false;      // the tutorial set-up ran
  bool tutorialMaskReleased_ = false;
  bool resultsOpened_ = false;
  bool died_ = false;          // the local player died at least once
  bool usedShop_ = false;      // the shop was opened at least once
  bool clockRanAtShop_ = false;
  bool bossCountdown_ = false;
  eng::SequenceHandle deadPash_{};
};
