/*
 * Steers a run from the main city into a chosen fight and sets the fight up there. The load of
 * MainCity raises a flag, Update then resolves the level and sends the scene change,
 * BeforeInitLevel applies what the level root must find in place, and the fight-loaded event
 * triggers the rest. There the order counts: seed, spy and mode come before the role, and
 * invincibility and waves need the role. level_ carries the resolved level between these stages,
 * while entered_ and roleMade_ hold the entry and the set-up to one run each.
 */
#include "app/shell/fight_aid.h"

#include <utility>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/shell/hub_spy.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input_script_player.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "hud/ui_level.h"
#include "level/time_system_ui.h"
#include "app/data/consts.h"
#include "app/data/recorder_center.h"

namespace {

constexpr int kFightStage = 666;
// The game's random source is seeded with this once the fight scene is in,
// so that a replayed script meets the same draws in every run.
constexpr int kFightSeed = 7;

}  // namespace

eng::Ref<FightAid> FightAid::s_active;

void FightAid::Awake() {
  s_active = this;
  // The component is made before the fight scene loads and has work to do in it, so its object
  // must outlive the scene change.
  object().MarkPersistent();
  eng::Scenes().sceneLoaded.Add(eng::SceneNotification::Handler::Bind(this, &FightAid::OnSceneLoaded));
  KvEventCenter::Instance().AddListener(ev::OnFightingSceneLoadOver, this, &FightAid::eh_FightLoaded);
}

void FightAid::OnDestroy() {
  // Cleared only while it still points here, so that destroying an older aid does not drop a newer
  // one.
  if (s_active.get() == this) s_active.reset();
  eng::Scenes().sceneLoaded.Remove(eng::SceneNotification::Handler::Bind(this, &FightAid::OnSceneLoaded));
  KvEventCenter::Instance().RemoveListener(ev::OnFightingSceneLoadOver, this, &FightAid::eh_FightLoaded);
}

void FightAid::OnSceneLoaded(const eng::SceneInfo& info) {
  if (info.name == "MainCity") cityReached_ = true;
}

// A frame after the main city's load, once its own start-up has run.
void FightAid::Update() {
  if (cityReached_ && !entered_) {
    // Set before the attempt, so a level that cannot be resolved is reported once and not tried
    // again each frame.
    entered_ = true;
    EnterFight();
  }
}

void FightAid::EnterFight() {
  level_ = ResolveFightLevel(scene, DataCenter::Instance(), eng::Scenes().buildTable().scenes());
  // level_ keeps the negative index, which later makes BeforeInitLevel do nothing.
  if (level_.sceneIndex < 0) {
    eng::Log::Error("FightAid: " + level_.error + "; the run stays in the main city");
    return;
  }
  UserArgs& user = DataCenter::Instance().m_UserArgs;
  user.currectRole = role;
  user.equWeapon = weapons;
  user.levelXmlName = level_.levelXmlName;
  user.selcetLevelSceneID = level_.sceneIndex;
  // A scene given by name is logged as it is; a level id such as "1001" is logged as its scene
  // followed by "for the level 1001".
  const std::string where = level_.sceneName == scene ? scene : level_.sceneName + " for the level " + scene;
  eng::Log::Info("FightAid: into the fight scene " + where + " with " + role + ", " + weapons[0] + " and " +
                 weapons[1]);
  KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, kFightStage);
}

void FightAid::BeforeInitLevel(UILevel& level) {
  if (!entered_ || level_.sceneIndex < 0) return;
  // A level given as a plain scene name has no mode of its own, so the current one is left alone.
  if (level_.mode) DataCenter::Instance().m_GameArgs.Mode = *level_.mode;
  // The tutorial runs only for a player who has not played yet.
  if (level_.tutorial) RecorderCenter::Instance().SetInt(Consts::S_IsFristGame, 0);
  // The level root's set-up may draw numbers after this, which is why eh_FightLoaded seeds again
  // from the same value.
  if (seed) {
    KvRandomUtil::Instance().SetSeed(*seed);
    engine().random().Seed(static_cast<std::uint32_t>(*seed));
  }
  if (hour) {
    if (level.timeSystemUI)
      level.timeSystemUI->startHourOverride = *hour;
    else
      eng::Log::Error("FightAid: the level root has no clock; --hour " + std::to_string(*hour) + " is not used");
  }
}

void FightAid::eh_FightLoaded() {
  // The event is ignored before the entry, after the first set-up, and while another scene than
  // the resolved one is active.
  if (!entered_ || roleMade_ || eng::Scenes().activeSceneName() != level_.sceneName) return;
  roleMade_ = true;
  // Before the role and the enemies draw: their turns, attack picks and
  // criticals then repeat from run to run.
  const int fightSeed = seed.value_or(kFightSeed);
  KvRandomUtil::Instance().SetSeed(fightSeed);
  // Without --seed only the game's source gets the fixed number 7; the engine's own source is
  // seeded on request alone.
  if (seed) engine().random().Seed(static_cast<std::uint32_t>(*seed));
  eng::Log::Info("FightAid: the game's random source is seeded with " + std::to_string(fightSeed));
  // The spy listens before the role is made: its set-up raises the weapons.
  object().AddComponent<HubSpy>().trace = trace;
  SetMode();
  // A role that the scene's own set-up already made is kept; a second one is not added.
  if (!FightingObjectsManager::Instance().TheMainRole) MakeRole();
  if (god) {
    if (RoleBase* made = FightingObjectsManager::Instance().TheMainRole.get()) {
      made->StartInvincible();
      eng::Log::Info("FightAid: the role is invincible");
    } else {
      eng::Log::Error("FightAid: no role stands in " + scene + "; --god has no role to protect");
    }
  }
  StartWaves();
  if (script) {
    engine().Module<eng::InputScriptPlayer>().Play(std::move(*script));
    // Moving out of an optional leaves it engaged, so it is emptied by hand to show that the
    // script has been handed over.
    script.reset();
  }
}

void FightAid::MakeRole() {
  eng::Object* birth = engine().FindWithTag("T_PlayerBirthPoint");
  eng::Ref<UILevel> level = UILevel::instance();
  if (!birth || !level) {
    eng::Log::Error("FightAid: no " + std::string(!birth ? "birth point" : "level root") + " in " + scene +
                    "; no role is made");
    return;
  }
  // As the level root makes the single player's role; it logs what fails.
  RoleBase* roleBase = level->InitRolePrefabs(role, birth->transform());
  if (!roleBase) return;
  DataCenter::Instance().m_GameArgs.isStart = true;
  roleBase->WaitWar();
  eng::Log::Info("FightAid: the role " + role + " stands in " + scene);
}

void FightAid::SetMode() {
  // Enemies without a named mode mean Survival, and that replaces the mode BeforeInitLevel took
  // from the level: a Type 2 level with --fight-enemies alone is fought as Survival, not Defense.
  if (mode.empty() && enemies.empty()) return;
  const std::string name = mode.empty() ? "Survival" : mode;
  GameArgs& game = DataCenter::Instance().m_GameArgs;
  if (const std::optional<GameMode> chosen = FightWaves::ModeNamed(name)) {
    game.Mode = *chosen;
    eng::Log::Info("FightAid: the game mode is " + name);
  } else {
    eng::Log::Error("FightAid: there is no game mode \"" + name + "\" (" + FightWaves::ModeNames() +
                    "); the fight keeps its mode " + FightWaves::ModeName(game.Mode));
  }
}

void FightAid::StartWaves() {
  if (enemies.empty()) return;
  if (!FightingObjectsManager::Instance().TheMainRole) {
    eng::Log::Error("FightAid: no role stands in " + scene + "; no enemies are spawned");
    return;
  }
  FightWaves& aid = object().AddComponent<FightWaves>();
  // Begin reads these fields at once to set the spawner up, so they are all filled in before it is
  // called.
  aid.scene = scene;
  aid.enemies = enemies;
  aid.waves = waves;
  aid.born = born;
  aid.Begin();
}
