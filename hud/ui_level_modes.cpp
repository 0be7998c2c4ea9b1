// The level root's single-play mode set-ups and their intros: survival,
// boss challenge, defence, story film and the tutorial. A panel the template
// lacks is passed over; the other steps keep their order.
#include <string>

#include "actors/flashligh.h"
#include "actors/role_base.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "engine/animation/tween_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/accounts.h"
#include "hud/gold_manager.h"
#include "hud/grenade_ui.h"
#include "hud/kill_statistics.h"
#include "hud/level_info.h"
#include "hud/level_options.h"
#include "hud/level_up.h"
#include "hud/min_map.h"
#include "hud/revive_dead.h"
#include "hud/run_walk_ui.h"
#include "hud/shop_ui.h"
#include "hud/ui_level.h"
#include "level/auto_mat_buy_button.h"
#include "level/enemy_factory_manager.h"
#include "level/time_system_ui.h"
#include "level/ui_def_model_type.h"
#include "level/ui_film_type.h"
#include "level/ui_novice_boot.h"
#include "maincity/ui_animator.h"

namespace {

// Each call goes back to the singleton, so CurrentLevel below reads levelXmlName afresh and
// returns a reference to the stored string, not a snapshot.
DataCenter& Data() { return DataCenter::Instance(); }
const std::string& CurrentLevel() { return Data().m_UserArgs.levelXmlName; }

// One overload per panel type, so that PanelActive gets a plain object pointer whichever panel it
// is; an unset reference gives nullptr instead of being dereferenced.
eng::Object* PanelObject(const eng::Ref<UIDefModelType>& p) { return p ? &p->object() : nullptr; }
eng::Object* PanelObject(const eng::Ref<UI_FilmType>& p) { return p ? &p->object() : nullptr; }
eng::Object* PanelObject(const eng::Ref<UINoviceBoot>& p) { return p ? &p->object() : nullptr; }

void PlayTweenOf(eng::Object& go) {
  if (eng::TweenAnimation* tween = go.GetComponent<eng::TweenAnimation>()) tween->PlayForward();
}

}  // namespace

// The tagged point must already be in the scene, so the boss and film set-ups instantiate their
// environment template before calling this. The callers here drop the result and go by
// TheMainPlayer, which is why later steps test it.
RoleBase* UILevel::MakeRoleAt(const std::string& tag) {
  eng::Object* point = engine().FindWithTag(tag);
  if (!point) {
    eng::Log::Error("UILevel: no object tagged \"" + tag + "\" in the scene; no role is made");
    return nullptr;
  }
  return InitRolePrefabs(Data().m_UserArgs.currectRole, point->transform());
}

void UILevel::PlaceObstacles(const std::string& level) {
  obstaclePosList = GetGos("T_ObstaclePoint");
  if (std::vector<ObstacleArgs>* rows = Data().GetObstacleArgs(level)) {
    // The rows belong to DataCenter and are changed in place through the pointer. Without the
    // reset a count left from an earlier play would carry over into InitObstacle.
    for (ObstacleArgs& row : *rows) row.m_number = 0;
    InitObstacle(*rows, obstaclePosList);
  }
}

// The buff tips cleared and the revive panel bound to the role.
void UILevel::ShowHUDOnDeath() {
  KvEventCenter::Instance().SendEvent(ev::ShowBuffTip_0i, 0);
  // The panel gets the role as it stands at this moment, so MakeRoleAt has to run first; otherwise
  // a null or earlier role is bound.
  if (revi) revi->Init(this, TheMainPlayer.get());
}

// Survival and boss: revive, banner, purse, bars, grenade, lamp, run button.
void UILevel::InitRolePanels() {
  // Passes TheMainPlayer on to the revive panel, so this method too comes after MakeRoleAt.
  ShowHUDOnDeath();
  if (levelInfoText) levelInfoText->Init();
  if (goldManager) {
    RecorderCenter& records = RecorderCenter::Instance();
    // The purse starts from the recorded totals. PickupGold, which survival and boss challenge set
    // to 0, counts separately.
    goldManager->Init(records.GetGold(), records.GetGem());
  }
  InitHpAndVitUI();
  if (grenadeUI) grenadeUI->InitUI();
  if (flashlight) flashlight->Init();
  if (runwalk) runwalk->Init();
}

// The vending machines, the shop and the map; `mapScene` is the scene the
// map shows (a boss or story level plays on another level's map).
void UILevel::InitShopAndMap(const std::string& level, const std::string& mapScene) {
  if (ambb) ambb->Init();
  // InitOptions hands autoMatManager to the options panel, and each set-up here calls it after
  // this method. Keep that order, or the panel may be given a manager from before this step.
  InitAutoMatManager(level);
  if (shop) shop->Init(this);
  if (minMap) minMap->Init(this, mapScene);
}

// The results panel bound to the level root and hidden until the end.
static void InitAccounts(UILevel& ui, Accounts* accounts) {
  if (!accounts) return;
  accounts->Init(&ui);
  accounts->object().SetActive(false);
}

void UILevel::InitOptions(const std::string& level, bool withMusic) {
  if (!levelOptions) return;
  // The panel is set up while hidden; PashAndOptionOnClick shows it and CloseOptions hides it
  // again. Survival and boss challenge ask for music here, while the tutorial calls InitMusic
  // itself once its intro is over.
  levelOptions->object().SetActive(false);
  levelOptions->Init(level, this, autoMatManager.get());
  if (withMusic) levelOptions->InitMusic();
}

// Until a survival-like intro hands over, joystick and weapon stay hidden.
void UILevel::ReadyForIntro() {
  // HandOver undoes both steps: it shows the joystick again and calls WaitWar on the role. A
  // survival-like set-up that calls this must therefore also start a sequence that reaches
  // HandOver.
  HideIfSet(movejoker);
  if (TheMainPlayer) TheMainPlayer->HideWeapon();
}

// The end of the intro shared by StartGame and StartChallenge. Closing Intro goes through
// ApplyMenus, so time scale, HUD and mask are worked out again from the menus still open, not
// simply switched back on. Defence, film and tutorial carry out their own versions of these steps.
void UILevel::HandOver() {
  if (TheMainPlayer) TheMainPlayer->WaitWar();
  CloseMenu(MenuScreen::Intro);
  if (timeSystemUI) timeSystemUI->StartTime2();
  if (levelInfoText) levelInfoText->object().SetActive(false);
  ShowIfSet(movejoker);
  if (levelOptions) levelOptions->OpenMuis(1, 3);
}

// Returns null when the music option is not 1 or the template does not load. Otherwise the caller
// owns the new object and must destroy it: on level "2001" defence asks for "EAX_Join_2001_pfb"
// and removes it at the end of DedModelIE.
eng::Object* UILevel::MakeJoinSound(const std::string& name) {
  if (Data().m_UserArgs.OptionMusic != 1) return nullptr;
  const auto tmpl = eng::LoadTemplate(std::string(Consts::P_EaxAudio2) + name);
  if (!tmpl) return nullptr;
  eng::Object& go = eng::Instantiate(*tmpl);
  if (eng::AudioSource* source = go.GetComponent<eng::AudioSource>()) source->Play();
  return &go;
}

// --- Survival and boss challenge.

// The first steps both share: other modes' panels hidden, the play counters.
void UILevel::SurvivalOpening() {
  HideIfSet(black);
  PanelActive(PanelObject(noviceBootUI), false);
  PanelActive(PanelObject(uiDef), false);
  PanelActive(PanelObject(uiFilmType), false);
  HideIfSet(RescueNumGO);
  ++Data().m_UserArgs.playTimes;
  RecorderCenter::Instance().IncreaseInt(Consts::S_PlayLeftGameTimes);
  // ApplyMenus slides the HUD only through uiAni but records the new HUD state either way, so here
  // it is fetched before the Intro menu opens.
  uiAni = object().GetComponent<UIAnimator>();
  HideIfSet(damageRed);
  OpenMenu(MenuScreen::Intro);
}

// Two keys are in use: the clock and the obstacles follow the parameter, while factories, shop,
// map and options follow levelXmlName. The order matters as well: the role comes before the panels
// bound to it, and the factories before the clock that receives them.
void UILevel::LevelFun(const std::string& level) {
  eng::Log::Info("UILevel: survival set-up of " + level);
  SurvivalOpening();
  if (timeSystemUI) timeSystemUI->Init(level, this);
  Data().m_GameArgs.isStart = false;
  InitAccounts(*this, accounts.get());
  // Outside defence LogLevelOver reports this figure as the run's gold, so a leftover from an
  // earlier run would show up in the end line.
  Data().m_UserArgs.PickupGold = 0;
  if (revi) revi->object().SetActive(false);
  PlaceObstacles(level);
  MakeRoleAt("T_PlayerBirthPoint");
  InitRolePanels();
  EnemyFactoryManager* enemies = InitEnemyFacroy(CurrentLevel());
  PropFactoryManager* props = InitPropFacroy(CurrentLevel());
  OilFactoryManager* oil = InitOilFactory();
  SupplyFactory* supply = InitSupplyFactory();
  // The clock must hold the enemy factory for kills() to report its deaths; without one, kills()
  // falls back to the count kept by eh_KillHeard.
  if (timeSystemUI) timeSystemUI->InitEnemyFactory(enemies, props, oil, supply);
  InitShopAndMap(CurrentLevel(), CurrentLevel());
  if (killStatic) killStatic->Init();
  // The chooser takes raw pointers to the role, map, lamp, buy button and grenade panel, so it is
  // bound after they are set up. The last argument is the defence panel, null here and filled in
  // by DefencePlay.
  if (levelUp)
    levelUp->Init(this, TheMainPlayer.get(), minMap.get(), flashlight.get(), ambb.get(), grenadeUI.get(), nullptr);
  InitOptions(CurrentLevel(), true);
  if (timeSystemUI) timeSystemUI->StartTime(level);
  ReadyForIntro();
  StartSequence(StartGame());
}

void UILevel::bossChallengeFunc(const std::string& level) {
  eng::Log::Info("UILevel: boss challenge set-up of " + level);
  SurvivalOpening();
  const auto row = Data().BossChallengeDic.find(CurrentLevel());
  // Without a row there is no clock index or scene name to work with, so the set-up ends before a
  // role is made or a sequence started.
  if (row == Data().BossChallengeDic.end()) {
    eng::Log::Error("UILevel: the boss challenge \"" + CurrentLevel() + "\" has no BossChallenge row; not set up");
    return;
  }
  const BossChallenge item = row->second;
  if (timeSystemUI) timeSystemUI->Init(item.TimeIndex, this);
  Data().m_GameArgs.isStart = false;
  InitAccounts(*this, accounts.get());
  Data().m_UserArgs.PickupGold = 0;
  if (revi) revi->object().SetActive(false);
  // From here two names are in play: the scene name picks obstacles, map and options, while the
  // level name picks the environment template, the factories and the vending machines. Swapping
  // them would look up the wrong rows.
  PlaceObstacles(item.SceneName);
  // Instantiated before the role is made, because a birth point that comes with this template can
  // be found by tag only once it exists.
  if (const auto tmpl = eng::LoadTemplate("Environment/BossChallenge/" + level)) eng::Instantiate(*tmpl);
  MakeRoleAt("BossLevelPlayerBornPoint");
  InitRolePanels();
  EnemyFactoryManager* enemies = InitEnemyFacroyBoss(level);
  PropFactoryManager* props = InitPropFacroy(level);
  OilFactoryManager* oil = InitOilFactory();
  SupplyFactory* supply = InitSupplyFactory();
  if (timeSystemUI) {
    timeSystemUI->InitEnemyFactory(enemies, props, oil, supply);
    timeSystemUI->SetBossLevel();
  }
  InitShopAndMap(level, item.SceneName);
  if (killStatic) killStatic->Init();
  InitOptions(item.SceneName, true);
  if (timeSystemUI) timeSystemUI->StartBossLevelTime();
  ReadyForIntro();
  StartSequence(StartChallenge());
}

eng::Sequence UILevel::StartGame() {
  HandOver();
  // Scaled seconds: while a menu holds the clock at 0, the crosshair waits too.
  co_await eng::Seconds(kCrosshairDelay);
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, true);
}

eng::Sequence UILevel::StartChallenge() {
  HandOver();
  co_await eng::Seconds(kCrosshairDelay);
  // The first wave is asked for only after the delay, by which time the set-up has already handed
  // the clock its factories.
  if (timeSystemUI) timeSystemUI->CreateFirstMonsterWave();
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, true);
}

// --- Defence.

void UILevel::DefModelFun() {
  eng::Log::Info("UILevel: defence set-up of " + CurrentLevel());
  HideIfSet(black);
  PanelActive(PanelObject(uiFilmType), false);
  HideIfSet(RescueNumGO);
  RecorderCenter::Instance().IncreaseInt(Consts::S_PlayDefGameTimes);
  ++Data().m_UserArgs.playTimes;
  OpenMenu(MenuScreen::Intro);
  // Kept in a member because DedModelIE destroys it later, when the camera is released.
  startGameAni = engine().FindWithTag("T_StartGameAni");
  uiAni = object().GetComponent<UIAnimator>();
  HideIfSet(damageRed);
  MakeRoleAt("T_PlayerBirthPoint");
  ShowHUDOnDeath();
  InitHpAndVitUI();
  if (grenadeUI) grenadeUI->InitUI();
  if (runwalk) runwalk->Init();
  // The clock is set up under the fixed name "2001" whatever the current level is; the factories,
  // shop and options still use CurrentLevel.
  if (timeSystemUI) timeSystemUI->Init("2001", this);
  InitAccounts(*this, accounts.get());
  InitShopAndMap(CurrentLevel(), CurrentLevel());
  InitOptions(CurrentLevel());
  EnemyFactoryManager* enemies = InitEnemyFacroy(CurrentLevel());
  // Unlike in survival, the enemy factory goes to the defence panel, and before DefencePlay runs
  // that panel's Init.
  if (uiDef) uiDef->SetEnemyFactoryManger(enemies);
  DefencePlay("2001");
  StartSequence(DedModelIE());
}

// The pick-up spawner, the clock, the lamp, the defence panel, the purse
// and the level-up chooser; then the role raises its weapon, as in every
// defence set-up (its intro slides the HUD in later).
void UILevel::DefencePlay(const std::string& clockLevel) {
  // Pick-ups follow the current level, while clockLevel names only the clock's entry, so the two
  // may differ.
  InitPropFacroy(CurrentLevel());
  if (timeSystemUI) timeSystemUI->StartTime(clockLevel);
  if (flashlight) flashlight->Init();
  if (uiDef) {
    uiDef->object().SetActive(true);
    uiDef->Init();
  }
  if (goldManager) goldManager->Init(RecorderCenter::Instance().GetGold(), RecorderCenter::Instance().GetGem());
  if (levelUp)
    levelUp->Init(this, TheMainPlayer.get(), minMap.get(), flashlight.get(), ambb.get(), grenadeUI.get(), uiDef.get());
  if (levelInfoText) levelInfoText->object().SetActive(false);
  ShowIfSet(movejoker);
  if (TheMainPlayer) TheMainPlayer->WaitWar();
}

// Defence's intro. The camera animates for kDefenceIntro seconds; then the camera is released, the
// intro object goes, the menu closes and the clock and music start. The join sound outlives that
// by kDefenceJoinSoundLife, so the sequence must run to its end for the sound object to be
// removed.
eng::Sequence UILevel::DedModelIE() {
  eng::Ref<eng::Object> join = MakeJoinSound("EAX_Join_" + CurrentLevel() + "_pfb");
  KvEventCenter::Instance().SendEvent(ev::Camera_Ani_0b, true);
  co_await eng::Seconds(kDefenceIntro);
  KvEventCenter::Instance().SendEvent(ev::Camera_StartMove);
  if (startGameAni) eng::Destroy(startGameAni);
  CloseMenu(MenuScreen::Intro);
  if (timeSystemUI) timeSystemUI->StartTime2();
  if (uiDef) uiDef->OpenMisic();
  co_await eng::Seconds(kDefenceJoinSoundLife);
  if (join) eng::Destroy(join);
}

// --- Story film.

void UILevel::InitFilmModel() {
  eng::Log::Info("UILevel: film set-up of " + CurrentLevel());
  HideIfSet(RescueNumGO);
  if (TaskFinshText) {
    // The text is filled in now and kept hidden; VictoryFilmIE or VictoryFilmIE2 shows it when the
    // mission is won.
    TaskFinshText->SetText(Language::Instance().GetText("TimeClearText"));
    TaskFinshText->object().SetActive(false);
  }
  PanelActive(PanelObject(noviceBootUI), false);
  PanelActive(PanelObject(uiDef), false);
  ++Data().m_UserArgs.playTimes;
  OpenMenu(MenuScreen::Intro);
  startGameAni = engine().FindWithTag("T_StartGameAni");
  HideIfSet(startGameAni);
  uiAni = object().GetComponent<UIAnimator>();
  if (levelInfoText) levelInfoText->Init();
  HideIfSet(damageRed);
  if (uiFilmType) {
    uiFilmType->object().SetActive(true);
    uiFilmType->Init(this);
  }
  const FilmArgs* row = Data().GetFilmArge(CurrentLevel());
  if (!row) {
    eng::Log::Error("UILevel: the film \"" + CurrentLevel() + "\" has no Films row; not set up");
    return;
  }
  // Copied so that the rest of the set-up and FilmIE do not depend on the pointer into DataCenter.
  const FilmArgs fa = *row;
  if (const auto tmpl = eng::LoadTemplate("Environment/FilmBorn/" + CurrentLevel())) eng::Instantiate(*tmpl);
  MakeRoleAt("T_FilmPlayerPoint");
  ShowHUDOnDeath();
  InitHpAndVitUI();
  if (grenadeUI) grenadeUI->InitUI();
  if (runwalk) runwalk->Init();
  // The clock takes its key as text, so a TimeIndex of 7 is passed as "7".
  if (timeSystemUI) timeSystemUI->Init(std::to_string(fa.TimeIndex), this);
  InitAccounts(*this, accounts.get());
  if (goldManager) goldManager->Init(RecorderCenter::Instance().GetGold(), RecorderCenter::Instance().GetGem());
  InitShopAndMap(CurrentLevel(), fa.SceneName);
  InitOptions(fa.SceneName);
  EnemyFactoryManager* enemies = InitEnemyFacroyFilm(CurrentLevel(), fa.MonsterRandom);
  // The panel needs its factory before StartUpdateEnemy below sets it going.
  if (uiFilmType) uiFilmType->SetEnemyFactoryManger(enemies);
  InitPropFacroy(fa.SceneName);
  if (timeSystemUI) timeSystemUI->StartTime("2001");
  if (flashlight) flashlight->Init();
  if (uiFilmType) uiFilmType->StartUpdateEnemy();
  ShowIfSet(movejoker);
  if (TheMainPlayer) TheMainPlayer->WaitWar();
  if (grenadeUI) grenadeUI->LVFilm(fa.Index);
  StartSequence(FilmIE(fa));
}

// The row is taken by value because the sequence outlives InitFilmModel; a reference to its local
// copy would dangle after the first wait. In scaled time the camera is released at 3 s, the banner
// fades from 4 s, play begins at 4.5 s, the mission info shows at 6.5 s and the join sound is
// removed at 11.5 s.
eng::Sequence UILevel::FilmIE(FilmArgs fa) {
  eng::Ref<eng::Object> join = MakeJoinSound("EAX_Join_Film_pfb");
  if (levelInfoText) {
    levelInfoText->object().SetActive(true);
    levelInfoText->Show(timeSystemUI ? timeSystemUI->hour : 0, fa.SceneName, fa.Type, fa.AccountNumber,
                        fa.AccountTime);
  }
  co_await eng::Seconds(3);
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Camera_Ani_0b, false);
  hub.SendEvent(ev::Camera_StartMove);
  // The tween gets 1.5 s, the two waits that follow, before the black cover is switched off
  // altogether.
  if (black) PlayTweenOf(*black);
  if (startGameAni) eng::Destroy(startGameAni);
  co_await eng::Seconds(1);
  if (levelInfoText) levelInfoText->CloseColor();
  co_await eng::Seconds(0.5);
  if (levelInfoText) levelInfoText->object().SetActive(false);
  HideIfSet(black);
  CloseMenu(MenuScreen::Intro);
  if (timeSystemUI) timeSystemUI->StartTime2();
  if (levelOptions) levelOptions->OpenMuis(1, 3);
  if (minMap) minMap->LV1();
  co_await eng::Seconds(2);
  if (minMap) minMap->LV3();
  if (uiFilmType) uiFilmType->ShowInfo();
  co_await eng::Seconds(5);
  if (join) eng::Destroy(join);
}

// --- Tutorial.

void UILevel::NoviceBootFun() {
  eng::Log::Info("UILevel: tutorial set-up");
  // GoAccounts reads this flag: leaving the tutorial returns to the main city without opening a
  // results page.
  tutorial_ = true;
  HideIfSet(black);
  PanelActive(PanelObject(uiDef), false);
  PanelActive(PanelObject(uiFilmType), false);
  HideIfSet(RescueNumGO);
  startGameAni = engine().FindWithTag("T_StartGameAni");
  if (const auto tmpl = eng::LoadTemplate(std::string(Consts::P_EaxAudio2) + "EAX_Join_1000_pfb")) {
    eng::Object& join = eng::Instantiate(*tmpl);
    if (eng::AudioSource* source = join.GetComponent<eng::AudioSource>()) source->Play();
    tutorialJoin_ = &join;  // its source goes when the intro ends, 15 s on
  }
  if (noviceBootUI) {
    noviceBootUI->object().SetActive(true);
    noviceBootUI->Init(this);
  }
  MakeRoleAt("T_PlayerBirthPoint");
  // Separate from Init above because the role does not exist until MakeRoleAt has run.
  if (noviceBootUI) noviceBootUI->InitRole(TheMainPlayer.get());
  InitHpAndVitUI();
  if (grenadeUI) grenadeUI->InitUI();
  // The clock first: the lamp's drain reads the length of its hour.
  if (timeSystemUI) timeSystemUI->Init("1000", this);
  if (flashlight) flashlight->Init();
  if (runwalk) runwalk->Init();
  uiAni = object().GetComponent<UIAnimator>();
  InitShopAndMap(CurrentLevel(), CurrentLevel());
  InitOptions(CurrentLevel());
  StartSequence(NoviceBootIE());
}

eng::Sequence UILevel::NoviceBootIE() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Camera_Ani_0b, true);
  OpenMenu(MenuScreen::Intro);
  co_await eng::Seconds(kTutorialIntro);
  if (tutorialJoin_) eng::Destroy(tutorialJoin_);
  // The music was left out of InitOptions in the set-up, so it is prepared only now that the join
  // sound is gone.
  if (levelOptions) levelOptions->InitMusic();
  hub.SendEvent(ev::Camera_StartMove);
  if (TheMainPlayer) TheMainPlayer->WaitWar();
  // The HUD slides in; the mask stays until the tutorial lets it go.
  if (!tutorialMaskReleased_) menus_.Open(MenuScreen::TutorialMask);
  CloseMenu(MenuScreen::Intro);
  eng::AudioSource* music = nullptr;
  if (const auto tmpl = eng::LoadTemplate("Audio\\Music\\Mus_1000_pfb")) {
    music = eng::Instantiate(*tmpl).GetComponent<eng::AudioSource>();
    if (music) music->Play();
  }
  // The source has to last across the wait. It stays null when the template does not load or has
  // no AudioSource, and ShowExit is then given null.
  eng::Ref<eng::AudioSource> kept = music;
  co_await eng::Seconds(1);
  if (noviceBootUI) noviceBootUI->ShowExit(kept.get());
  if (startGameAni) eng::Destroy(startGameAni);
  // The tutorial counts as started only at the very end of its intro, after the exit has been
  // shown.
  Data().m_GameArgs.isStart = true;
}
