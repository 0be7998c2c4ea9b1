/*
 * Carries the level root from waking to teardown: Awake publishes the instance, finds the panel
 * blocks and subscribes to the HUD's events, and OnDestroy takes the subscriptions and the
 * instance back. InitLevel is the way into a fight: it keeps the level id, fits the canvas and
 * then starts one set-up, chosen first by the tutorial flag and then by the game mode. The role
 * and spawner builders share one pattern: load a template by a path made from a name, instantiate
 * it, fetch the component and initialise it, giving back null when the template or the component
 * is missing.
 */
#include "hud/ui_level.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "actors/fighting_objects_manager.h"
#include "actors/main_player_input.h"
#include "actors/role_base.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/define.h"
#include "app/data/recorder_center.h"
#include "effects/follow_camera.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas_scaler.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/grenade_ui.h"
#include "level/enemy_factory_manager.h"
#include "level/enemy_mgr.h"
#include "level/oil_factory_manager.h"
#include "level/prop_factory_manager.h"
#include "level/supply_factory.h"
#include "level/trap_factory_manager.h"
#include "level/auto_mat_buy_button.h"
#include "level/auto_mat_manager.h"
#include "level/supply_ui.h"
#include "level/time_system_ui.h"
#include "level/ui_def_model_type.h"
#include "level/ui_film_type.h"
#include "level/ui_novice_boot.h"
#include "maincity/ui_animator.h"
#include "net/net_event_recorder.h"
#include "net/net_fighting_manager.h"

eng::Ref<UILevel> UILevel::s_instance;

namespace {

// A panel block nested under the level root by its template's name. The
// blocks are bound here rather than by template references, so that a block
// whose template is missing costs the one error of its load.
template <class T>
void BindBlock(eng::Object& root, eng::Ref<T>& field, std::string_view child) {
  // A reference that is already set wins over the lookup by name. The field stays empty when the
  // child is absent or has no T, so code using these panels tests them first.
  if (field) return;
  if (eng::Transform* block = root.transform().Find(child)) field = block->object().template GetComponent<T>();
}

}  // namespace

void UILevel::Awake() {
  // Published before the binding and the registration, so whatever those steps reach can already
  // find this level root.
  s_instance = this;
  BindBlock(object(), supplyUI, "SupplyUI");
  BindBlock(object(), ambb, "AutoMatBuyButton");
  BindBlock(object(), uiDef, "DefTypeUI");
  BindBlock(object(), uiFilmType, "FilmTypeUI");
  BindBlock(object(), noviceBootUI, "NoviceBootUI");
  BindBlock(object(), timeSystemUI, "TimeSystemUI");
  if (!uiAni) uiAni = object().GetComponent<UIAnimator>();
  // The clock's block cannot point outside itself: its revive panel and its
  // music owner come from the level root.
  if (timeSystemUI) {
    // Only empty references are filled; values the clock already has are kept.
    if (!timeSystemUI->reviveDead) timeSystemUI->reviveDead = revi;
    if (!timeSystemUI->options) timeSystemUI->options = levelOptions;
  }
  // Nothing relays the "net_" events yet: the recorder hears them.
  if (!NetEventRecorder::instance()) object().AddComponent<NetEventRecorder>();
  RegisterHudListeners(true);
}

void UILevel::OnDestroy() {
  // A run the program ends without leaving the level ends here.
  LogLevelOver();
  // Walks the same list as Awake with the flag turned round, so the hub keeps no handler bound to
  // a destroyed level root.
  RegisterHudListeners(false);
  // Another level root may have woken and taken the static reference by now; it is cleared only
  // while it still names this one.
  if (s_instance.get() == this) s_instance.reset();
}

// The HUD's listeners in their fixed order, then the run's counters.
void UILevel::RegisterHudListeners(bool add) {
  KvEventCenter& hub = KvEventCenter::Instance();
  // The event ids and handler signatures differ in type (float, int, colour or nothing), so a
  // generic lambda lets one list serve both adding and removing. An event added to the list is
  // thereby removed as well.
  auto both = [&](auto id, auto method) {
    if (add)
      hub.AddListener(id, this, method);
    else
      hub.RemoveListener(id, this, method);
  };
  both(ev::ShowMoneyTask, &UILevel::eh_ShowMoneyTask);
  both(ev::UpdateHp_0f, &UILevel::eh_UpdateHp);
  both(ev::ShowDodamageAni, &UILevel::eh_ShowDoDamage);
  both(ev::DeadIng_0i, &UILevel::eh_DeadIng);
  both(ev::UpdateVit_0f, &UILevel::eh_UpdateVit);
  both(ev::UpdateHunger_0f, &UILevel::eh_UpdateHunger);
  both(ev::UpdateHungerColor_0C, &UILevel::eh_UpdateHungerColor);
  both(ev::OpenHungerWaring, &UILevel::eh_OpenHungerWaring);
  both(ev::CloseHungerWaring, &UILevel::eh_CloseHungerWaring);
  both(ev::RevivePash_Blank, &UILevel::eh_RevivePash);
  both(ev::TimeSystemUI_ResTime, &UILevel::eh_ReviveStarts);
  both(ev::ShowLevelup, &UILevel::eh_ShowLevelUp);
  both(ev::OnBossLevelBossDead, &UILevel::eh_onBossDead);
  // Story and defence levels have no spawner on the clock: their kills are
  // counted from the events their deaths send.
  both(ev::KillOneFileEnemy, &UILevel::eh_KillHeard);
  both(ev::KillOneDefEnemy, &UILevel::eh_KillHeard);
  both(ev::OnLeaveFightingScene, &UILevel::eh_Leave);
}

void UILevel::RegisterEvent() { attationEvent.emplace_back(Consts::E_ExitScene); }

void UILevel::HandleEvent(std::string_view, const std::any&) {}

void UILevel::InitLevel(const std::string& levelName) {
  levelName_ = levelName;
  eng::Log::Info("进入战斗");
  if (BossDJS) BossDJS->object().SetActive(false);
  // This first fit also gives device_width its value, and Update does nothing until that is above
  // zero.
  FitScreen();
  BindDesktopKeys();
  if (RecorderCenter::Instance().GetInt(Consts::S_IsFristGame, 0) == 0) {
    // The tutorial needs this flag too: eh_DeadIng tests setUp_ before tutorial_, so without it a
    // death in the tutorial would only stop the clock and never lead back to the city.
    setUp_ = true;
    NoviceBootFun();
    return;
  }
  const GameMode mode = DataCenter::Instance().m_GameArgs.Mode;
  // Decides what a death does later: with the flag set eh_DeadIng runs the death sequence, without
  // it the clock merely stops.
  setUp_ = mode != GameMode::Wifi;
  switch (mode) {
    case GameMode::Survival:
      LevelFun(levelName);
      break;
    case GameMode::BossChallenge:
      bossChallengeFunc(levelName);
      break;
    case GameMode::Wifi:
      break;
    case GameMode::Defense:
      DefModelFun();
      break;
    case GameMode::Wifi_Survival:
      // The manager starts the second half of this set-up, so it is in place before the first half
      // runs. One that is already on the object is reused.
      if (!object().GetComponent<NetFightingManager>()) object().AddComponent<NetFightingManager>();
      // The sequence takes the level name by value, since it can outlive this call and a reference
      // could dangle.
      StartSequence(Net_LevelFun_01(levelName));
      break;
    case GameMode::Wifi_Defense:
      if (!object().GetComponent<NetFightingManager>()) object().AddComponent<NetFightingManager>();
      StartSequence(Net_DefModel_01());
      break;
    case GameMode::Film:
      ShowIfSet(black);
      InitFilmModel();
      break;
  }
}

void UILevel::Update() {
  const eng::Device& device = engine().device();
  if (device_width <= 0) return;  // fitted first by InitLevel
  // Both sides come from the same cast that FitScreen makes, so an unchanged screen compares
  // exactly equal and the HUD is not fitted again each frame.
  if (static_cast<float>(device.screenWidth()) != device_width ||
      static_cast<float>(device.screenHeight()) != device_height)
    FitScreen();
}

// Compares the screen's shape with 1334 × 750, a ratio of about 1.7787. At 1024 × 768 the ratio is
// 1.3333, so adjustor becomes about 1.334 and the scaler's match 0. At 1920 × 1080 it is 1.7778,
// just below the standard, so adjustor is about 1.0005 and the match again 0. At 2436 × 1125 it is
// about 2.165, so adjustor stays 0 and the match is 1.
void UILevel::FitScreen() {
  const eng::Device& device = engine().device();
  device_width = static_cast<float>(device.screenWidth());
  device_height = static_cast<float>(device.screenHeight());
  // Zero stands for a screen at least as wide in shape as the standard. It also remains when the
  // height is 0, where the test below avoids the division.
  adjustor = 0;
  if (device_height > 0 && device_width / device_height < standard_width / standard_height)
    adjustor = (standard_width / standard_height) / (device_width / device_height);
  if (eng::CanvasScaler* scaler = object().GetComponent<eng::CanvasScaler>())
    scaler->matchWidthOrHeight = adjustor != 0 ? 0.0f : 1.0f;
}

// --- Building operations.

std::vector<eng::Ref<eng::Object>> UILevel::GetGos(const std::string& tag) {
  std::vector<eng::Ref<eng::Object>> found;
  for (eng::Object* go : eng::Engine::Current().FindObjectsWithTag(tag)) found.emplace_back(go);
  return found;
}

// The use counts live in the caller's rows, so a second call with the same rows goes on from where
// the first stopped.
void UILevel::InitObstacle(std::vector<ObstacleArgs>& rows, const std::vector<eng::Ref<eng::Object>>& points) {
  eng::Object* parent = engine().Find("Environment/Obstacle");
  if (rows.empty() || points.empty()) return;
  eng::Random& random = engine().random();
  for (const eng::Ref<eng::Object>& point : points) {
    if (!point) continue;
    // Rows still free to draw; a capped row leaves it once used up, so the
    // draw always ends.
    std::vector<ObstacleArgs*> open;
    // A Number below 1 means no cap. With row A at 0 and row B at 1, the first point draws from
    // both; once B is drawn its m_number is 1, and later points draw from A alone.
    for (ObstacleArgs& row : rows)
      if (row.Number < 1 || row.m_number < row.Number) open.push_back(&row);
    if (open.empty()) {
      eng::Log::Error("UILevel.InitObstacle: every obstacle row is used up; " +
                      std::to_string(points.size()) + " points may stay empty");
      return;
    }
    // The draw relies on Range leaving out its upper bound for integers; otherwise the index could
    // run one past the end.
    ObstacleArgs& row = *open[static_cast<std::size_t>(random.Range(0, static_cast<int>(open.size())))];
    // Counted at the draw, before the template loads, so a capped row whose template is missing
    // still runs out.
    if (row.Number >= 1) ++row.m_number;
    const auto tmpl = eng::LoadTemplate("Environment\\Obstacle\\" + row.Name);
    if (!tmpl) continue;  // logged by the loader
    eng::Object& go = eng::Instantiate(*tmpl, point->transform().position(), eng::kIdentity);
    if (parent) go.transform().SetParent(&parent->transform());
    // Set after the parenting because the angle is local to the parent. It gives each obstacle a
    // random turn about the vertical axis.
    go.transform().SetLocalEulerAngles({0, static_cast<float>(random.Range(0, 361)), 0});
  }
}

RoleBase* UILevel::InitRolePrefabs(const std::string& roleName, const eng::Transform& spawn) {
  const std::string path = std::string(Define::P_RolePrefab) + roleName;
  const std::shared_ptr<const eng::ObjectTemplate> tmpl = eng::LoadTemplate(path);
  if (!tmpl) {
    eng::Log::Error("UILevel.InitRolePrefabs: the role \"" + roleName + "\" has no template \"" + path + "\"");
    return nullptr;
  }
  eng::Object& go = eng::Instantiate(*tmpl, spawn.position(), spawn.rotation());
  RoleBase* role = go.GetComponent<RoleBase>();
  FightingObjectsManager& registry = FightingObjectsManager::Instance();
  // Undoes a role that fails part way and yields nullptr, so each failing step can simply return
  // it. When the component is missing, role is null and the test matches only an empty registry,
  // so a main role registered earlier is not dropped.
  auto forget = [&] {
    if (registry.TheMainRole.get() == role) {
      registry.TheMainRole.reset();
      registry.TheMainRoleGO.reset();
      registry.TheMainRoleTr.reset();
    }
    engine().Destroy(go);
    return nullptr;
  };
  if (!role) {
    eng::Log::Error("UILevel.InitRolePrefabs: the template \"" + path + "\" has no RoleBase");
    return forget();
  }
  // Runs before the role is handed to the enemy manager or the registry, so a role that refuses
  // its rows is never published there.
  if (!role->Init(roleName)) return forget();
  EnemyMgr::Instance().Init(*role);
  registry.TheMainRole = role;
  registry.TheMainRoleGO = go;
  registry.TheMainRoleTr = go.transform();
  go.AddComponent<MainPlayerInput>().InitRoleInfo(roleName);
  // Must come before setCamera4Fps, which returns at once while TheMainPlayer is empty.
  TheMainPlayer = role;
  setCamera4Fps();
  if (!role->InitFightProps()) {
    // The clean-up lambda clears the registry but not this member, so it is emptied here before
    // the object is destroyed.
    TheMainPlayer.reset();
    return forget();
  }
  if (grenadeUI) grenadeUI->Init();
  return role;
}

// The role's first-person camera already puts the main camera at eye height
// under the role with its follow flag set and its intro animator off.
void UILevel::setCamera4Fps() {
  if (!TheMainPlayer) return;
  eng::Object& go = TheMainPlayer->object();
  // An existing camera component is reused, so calling this again does not stack a second one on
  // the role.
  FollowCamera* fps = go.GetComponent<FollowCamera>();
  if (!fps) fps = &go.AddComponent<FollowCamera>();
  fps->SwitchToFirstPerson();
}

// The kind serves as folder, as file suffix and as the component's name in the error. For kind
// "EnemyFactory" and a level "Level01" the path is "Environment/EnemyFactory/Level01EnemyFactory",
// so T and kind have to be passed as a matching pair.
template <class T>
T* UILevel::BuildSpawner(const std::string& kind, const std::string& level) {
  const std::string path = "Environment/" + kind + "/" + level + kind;
  const auto tmpl = eng::LoadTemplate(path);
  if (!tmpl) return nullptr;  // logged by the loader
  eng::Object& go = eng::Instantiate(*tmpl, eng::Vector3{0, 0, 0}, eng::kIdentity);
  T* spawner = go.GetComponent<T>();
  if (!spawner) eng::Log::Error("UILevel: the template \"" + path + "\" has no " + kind + " component; left out");
  return spawner;
}

EnemyFactoryManager* UILevel::InitEnemyFacroy(const std::string& level) {
  EnemyFactoryManager* spawner = BuildSpawner<EnemyFactoryManager>("EnemyFactory", level);
  if (!spawner) return nullptr;
  // A missing row does not make the result null: the spawner is still returned, only without its
  // Init. Null here means that the template or the component is missing.
  if (const LevelInfoArgs* row = DataCenter::Instance().GetLevelInfo(level))
    spawner->Init(*row);
  else
    eng::Log::Error("UILevel: the level \"" + level + "\" has no Levels row; its enemy spawner stays empty");
  return spawner;
}

// Differs from InitEnemyFacroy in what Init receives: the level id and a number, so no Levels row
// is looked up.
EnemyFactoryManager* UILevel::InitEnemyFacroyFilm(const std::string& level, int random) {
  EnemyFactoryManager* spawner = BuildSpawner<EnemyFactoryManager>("EnemyFactory", level);
  if (spawner) spawner->Init(level, random);
  return spawner;
}

EnemyFactoryManager* UILevel::InitEnemyFacroyBoss(const std::string& level) {
  EnemyFactoryManager* spawner = BuildSpawner<EnemyFactoryManager>("EnemyFactory", level);
  if (spawner) spawner->Init(level);
  return spawner;
}

PropFactoryManager* UILevel::InitPropFacroy(const std::string& level) {
  PropFactoryManager* spawner = BuildSpawner<PropFactoryManager>("PropFactory", level);
  if (!spawner) return nullptr;
  spawner->Init(level, this);
  // The film panel has to be active, parents included, before this call; one switched on later
  // does not get the spawner from here.
  if (uiFilmType && uiFilmType->object().activeInHierarchy()) uiFilmType->SetPropManager(spawner);
  return spawner;
}

// Takes no level argument: the id comes from the user's arguments in DataCenter, as for the supply
// and trap factories, so levelXmlName has to be set before the call.
OilFactoryManager* UILevel::InitOilFactory() {
  OilFactoryManager* spawner =
      BuildSpawner<OilFactoryManager>("OilFactory", DataCenter::Instance().m_UserArgs.levelXmlName);
  if (spawner) spawner->Init();
  return spawner;
}

SupplyFactory* UILevel::InitSupplyFactory() {
  SupplyFactory* spawner =
      BuildSpawner<SupplyFactory>("SupplyFactory", DataCenter::Instance().m_UserArgs.levelXmlName);
  if (spawner) spawner->Init(this);
  return spawner;
}

TrapFactoryManager* UILevel::InitTrapFactory() {
  TrapFactoryManager* spawner =
      BuildSpawner<TrapFactoryManager>("TrapFactory", DataCenter::Instance().m_UserArgs.levelXmlName);
  if (spawner) spawner->Init();
  return spawner;
}

// BuildSpawner does not fit here because folder and suffix differ: a level "Level01" gives
// "Environment/AutoMat/Level01AutoMatManager".
AutoMatManager* UILevel::InitAutoMatManager(const std::string& level) {
  const std::string path = "Environment/AutoMat/" + level + "AutoMatManager";
  const auto tmpl = eng::LoadTemplate(path);
  if (!tmpl) return nullptr;  // logged by the loader
  eng::Object& go = eng::Instantiate(*tmpl, eng::Vector3{0, 0, 0}, eng::kIdentity);
  autoMatManager = go.GetComponent<AutoMatManager>();
  if (!autoMatManager) {
    eng::Log::Error("UILevel: the template \"" + path + "\" has no AutoMatManager; left out");
    return nullptr;
  }
  // The member is assigned before Init runs, so the manager can already be reached through the
  // level root it is given.
  autoMatManager->Init(this);
  return autoMatManager.get();
}

// This and ShowIfSet let callers switch optional template references without testing them; an
// empty one is passed over.
void UILevel::HideIfSet(const eng::Ref<eng::Object>& go) const {
  if (go) go->SetActive(false);
}

void UILevel::ShowIfSet(const eng::Ref<eng::Object>& go) const {
  if (go) go->SetActive(true);
}

// The same guard for a plain pointer, with the wanted state as an argument for callers that
// compute it.
void UILevel::PanelActive(eng::Object* panel, bool active) const {
  if (panel) panel->SetActive(active);
}
