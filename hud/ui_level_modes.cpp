// The level root's mode set-ups and their intros. Steps that belong to HUD
// panels not built yet (results, gold, kill score, map, shop, level-up
// chooser, intro banner, HUD slide) are left out; the rest keep their order.
#include <string>

#include "actors/flashligh.h"
#include "actors/role_base.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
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
#include "hud/level_options.h"
#include "hud/revive_dead.h"
#include "hud/ui_level.h"
#include "level/auto_mat_buy_button.h"
#include "level/enemy_factory_manager.h"
#include "level/time_system_ui.h"
#include "level/ui_def_model_type.h"
#include "level/ui_film_type.h"
#include "level/ui_novice_boot.h"

namespace {

DataCenter& Data() { return DataCenter::Instance(); }
const std::string& CurrentLevel() { return Data().m_UserArgs.levelXmlName; }

eng::Object* PanelObject(const eng::Ref<UIDefModelType>& p) { return p ? &p->object() : nullptr; }
eng::Object* PanelObject(const eng::Ref<UI_FilmType>& p) { return p ? &p->object() : nullptr; }
eng::Object* PanelObject(const eng::Ref<UINoviceBoot>& p) { return p ? &p->object() : nullptr; }

}  // namespace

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
    for (ObstacleArgs& row : *rows) row.m_number = 0;
    InitObstacle(*rows, obstaclePosList);
  }
}

// The role's panels: buff tips cleared, revive panel, flashlight.
void UILevel::ShowHUDOnDeath() {
  KvEventCenter::Instance().SendEvent(ev::ShowBuffTip_0i, 0);
  if (revi) revi->Init(this, TheMainPlayer.get());
}

void UILevel::InitOptions(const std::string& level) {
  if (!levelOptions) return;
  levelOptions->object().SetActive(false);
  levelOptions->Init(level, this, autoMatManager.get());
}

void UILevel::HandOver() {
  if (TheMainPlayer) TheMainPlayer->WaitWar();
  HideIfSet(bigMask);
  if (timeSystemUI) timeSystemUI->StartTime2();
  ShowIfSet(movejoker);
  if (levelOptions) levelOptions->OpenMuis(1, 3);
}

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
  HideIfSet(damageRed);
}

void UILevel::LevelFun(const std::string& level) {
  eng::Log::Info("UILevel: survival set-up of " + level);
  SurvivalOpening();
  if (timeSystemUI) timeSystemUI->Init(level, this);
  Data().m_GameArgs.isStart = false;
  Data().m_UserArgs.PickupGold = 0;
  if (revi) revi->object().SetActive(false);
  PlaceObstacles(level);
  MakeRoleAt("T_PlayerBirthPoint");
  ShowHUDOnDeath();
  if (flashlight) flashlight->Init();
  EnemyFactoryManager* enemies = InitEnemyFacroy(CurrentLevel());
  PropFactoryManager* props = InitPropFacroy(CurrentLevel());
  OilFactoryManager* oil = InitOilFactory();
  SupplyFactory* supply = InitSupplyFactory();
  if (timeSystemUI) timeSystemUI->InitEnemyFactory(enemies, props, oil, supply);
  InitOptions(CurrentLevel());
  if (levelOptions) levelOptions->InitMusic();
  if (timeSystemUI) timeSystemUI->StartTime(level);
  HideIfSet(movejoker);
  if (TheMainPlayer) TheMainPlayer->HideWeapon();
  StartSequence(StartGame());
}

void UILevel::bossChallengeFunc(const std::string& level) {
  eng::Log::Info("UILevel: boss challenge set-up of " + level);
  SurvivalOpening();
  const auto row = Data().BossChallengeDic.find(CurrentLevel());
  if (row == Data().BossChallengeDic.end()) {
    eng::Log::Error("UILevel: the boss challenge \"" + CurrentLevel() + "\" has no BossChallenge row; not set up");
    return;
  }
  const BossChallenge item = row->second;
  if (timeSystemUI) timeSystemUI->Init(item.TimeIndex, this);
  Data().m_GameArgs.isStart = false;
  Data().m_UserArgs.PickupGold = 0;
  if (revi) revi->object().SetActive(false);
  PlaceObstacles(item.SceneName);
  if (const auto tmpl = eng::LoadTemplate("Environment/BossChallenge/" + level)) eng::Instantiate(*tmpl);
  MakeRoleAt("BossLevelPlayerBornPoint");
  ShowHUDOnDeath();
  if (flashlight) flashlight->Init();
  EnemyFactoryManager* enemies = InitEnemyFacroyBoss(level);
  PropFactoryManager* props = InitPropFacroy(level);
  OilFactoryManager* oil = InitOilFactory();
  SupplyFactory* supply = InitSupplyFactory();
  if (timeSystemUI) {
    timeSystemUI->InitEnemyFactory(enemies, props, oil, supply);
    timeSystemUI->SetBossLevel();
  }
  InitOptions(item.SceneName);
  if (levelOptions) levelOptions->InitMusic();
  if (timeSystemUI) timeSystemUI->StartBossLevelTime();
  HideIfSet(movejoker);
  if (TheMainPlayer) TheMainPlayer->HideWeapon();
  StartSequence(StartChallenge());
}

eng::Sequence UILevel::StartGame() {
  HandOver();
  co_await eng::Seconds(kCrosshairDelay);
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, true);
}

eng::Sequence UILevel::StartChallenge() {
  HandOver();
  co_await eng::Seconds(kCrosshairDelay);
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
  ShowIfSet(bigMask);
  startGameAni = engine().FindWithTag("T_StartGameAni");
  HideIfSet(damageRed);
  MakeRoleAt("T_PlayerBirthPoint");
  ShowHUDOnDeath();
  if (timeSystemUI) timeSystemUI->Init("2001", this);
  if (ambb) ambb->Init();
  InitOptions(CurrentLevel());
  EnemyFactoryManager* enemies = InitEnemyFacroy(CurrentLevel());
  if (uiDef) uiDef->SetEnemyFactoryManger(enemies);
  InitPropFacroy(CurrentLevel());
  if (timeSystemUI) timeSystemUI->StartTime("2001");
  if (flashlight) flashlight->Init();
  if (uiDef) {
    uiDef->object().SetActive(true);
    uiDef->Init();
  }
  ShowIfSet(movejoker);
  if (TheMainPlayer) TheMainPlayer->WaitWar();
  StartSequence(DedModelIE());
}

eng::Sequence UILevel::DedModelIE() {
  eng::Ref<eng::Object> join = MakeJoinSound("EAX_Join_" + CurrentLevel() + "_pfb");
  KvEventCenter::Instance().SendEvent(ev::Camera_Ani_0b, true);
  co_await eng::Seconds(kDefenceIntro);
  KvEventCenter::Instance().SendEvent(ev::Camera_StartMove);
  if (startGameAni) eng::Destroy(startGameAni);
  if (timeSystemUI) timeSystemUI->StartTime2();
  HideIfSet(bigMask);
  if (uiDef) uiDef->OpenMisic();
  co_await eng::Seconds(kDefenceJoinSoundLife);
  if (join) eng::Destroy(join);
}

// --- Story film.

void UILevel::InitFilmModel() {
  eng::Log::Info("UILevel: film set-up of " + CurrentLevel());
  HideIfSet(RescueNumGO);
  if (TaskFinshText) {
    TaskFinshText->SetText(Language::Instance().GetText("TimeClearText"));
    TaskFinshText->object().SetActive(false);
  }
  PanelActive(PanelObject(noviceBootUI), false);
  PanelActive(PanelObject(uiDef), false);
  ++Data().m_UserArgs.playTimes;
  ShowIfSet(bigMask);
  startGameAni = engine().FindWithTag("T_StartGameAni");
  HideIfSet(startGameAni);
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
  const FilmArgs fa = *row;
  if (const auto tmpl = eng::LoadTemplate("Environment/FilmBorn/" + CurrentLevel())) eng::Instantiate(*tmpl);
  MakeRoleAt("T_FilmPlayerPoint");
  ShowHUDOnDeath();
  if (timeSystemUI) timeSystemUI->Init(std::to_string(fa.TimeIndex), this);
  if (ambb) ambb->Init();
  InitOptions(fa.SceneName);
  EnemyFactoryManager* enemies = InitEnemyFacroyFilm(CurrentLevel(), fa.MonsterRandom);
  if (uiFilmType) uiFilmType->SetEnemyFactoryManger(enemies);
  InitPropFacroy(fa.SceneName);
  if (timeSystemUI) timeSystemUI->StartTime("2001");
  if (flashlight) flashlight->Init();
  if (uiFilmType) uiFilmType->StartUpdateEnemy();
  ShowIfSet(movejoker);
  if (TheMainPlayer) TheMainPlayer->WaitWar();
  StartSequence(FilmIE(fa));
}

eng::Sequence UILevel::FilmIE(FilmArgs fa) {
  (void)fa;  // the intro banner shows the mission's numbers once it is built
  eng::Ref<eng::Object> join = MakeJoinSound("EAX_Join_Film_pfb");
  co_await eng::Seconds(3);
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Camera_Ani_0b, false);
  hub.SendEvent(ev::Camera_StartMove);
  if (startGameAni) eng::Destroy(startGameAni);
  co_await eng::Seconds(1);
  co_await eng::Seconds(0.5);
  HideIfSet(black);
  if (timeSystemUI) timeSystemUI->StartTime2();
  HideIfSet(bigMask);
  if (levelOptions) levelOptions->OpenMuis(1, 3);
  co_await eng::Seconds(2);
  if (uiFilmType) uiFilmType->ShowInfo();
  co_await eng::Seconds(5);
  if (join) eng::Destroy(join);
}

// --- Tutorial.

void UILevel::NoviceBootFun() {
  eng::Log::Info("UILevel: tutorial set-up");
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
  if (noviceBootUI) noviceBootUI->InitRole(TheMainPlayer.get());
  if (flashlight) flashlight->Init();
  if (timeSystemUI) timeSystemUI->Init("1000", this);
  if (ambb) ambb->Init();
  InitOptions(CurrentLevel());
  StartSequence(NoviceBootIE());
}

eng::Sequence UILevel::NoviceBootIE() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Camera_Ani_0b, true);
  ShowIfSet(bigMask);
  co_await eng::Seconds(kTutorialIntro);
  if (tutorialJoin_) eng::Destroy(tutorialJoin_);
  if (levelOptions) levelOptions->InitMusic();
  hub.SendEvent(ev::Camera_StartMove);
  if (TheMainPlayer) TheMainPlayer->WaitWar();
  eng::AudioSource* music = nullptr;
  if (const auto tmpl = eng::LoadTemplate("Audio\\Music\\Mus_1000_pfb")) {
    music = eng::Instantiate(*tmpl).GetComponent<eng::AudioSource>();
    if (music) music->Play();
  }
  eng::Ref<eng::AudioSource> kept = music;
  co_await eng::Seconds(1);
  if (noviceBootUI) noviceBootUI->ShowExit(kept.get());
  if (startGameAni) eng::Destroy(startGameAni);
  Data().m_GameArgs.isStart = true;
}

// --- Network modes, until their set-up halves come.

void UILevel::NetMapOnly(const std::string& level) {
  eng::Log::Info("UILevel: network level " + level + ": its map and clock only");
  if (timeSystemUI) {
    timeSystemUI->Init(level, this);
    timeSystemUI->StartTime(level);
    timeSystemUI->StartTime2();
  }
}
