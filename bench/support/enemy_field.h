// The hunting ground of the enemy benchmarks: an 80 m x 80 m floor with four
// walls, a 20 degree ramp and carving crates, its navigation mesh built as a
// scene's is, one player role standing in the middle, the fight scene's bar
// manager and main camera, and the level spawner with one pool of the melee
// enemy "30001" (its monster row as the game's table has it, but for one
// attack variant).
//
// The enemy is the game's template make-up, written by the benchmark into
// its own assets root: AI_Enemy_A with one cone attack, an animator whose
// attack clip calls Attack(0) and PlayVoxSound, a character controller, a
// navigation agent, the actor, and a mini-map marker child. The bars are
// the game's own template, copied from the content sources.
//
// The role cannot be hurt and does not play (it only counts the blows that
// reach it): the benchmarks time the enemies, not the role's answer.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/shell/all_components.h"
#include "bench/support/temp_assets.h"
#include "effects/audio_mgr.h"
#include "enemies/enemy_base.h"
#include "enemies/enemy_hp_manager.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "foundation/singleton_reset.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "level/enemy_mgr.h"

namespace benchsupport {

// The hunted role: it counts the blows that reach it and takes none.
class StandingRole : public RoleBase {
 public:
  bool DoDamage(int, std::string_view, int, int, int) override {
    ++blows;
    return false;
  }
  int blows = 0;
};

inline constexpr int kSceneLayer = 8;
inline constexpr int kPlayerLayer = 9;
inline constexpr int kEnemyLayer = 10;
inline constexpr float kStep = 0.02f;
inline constexpr const char* kMonster = "30001";
inline constexpr const char* kLevel = "1001";
inline constexpr float kHalfField = 40.0f;

// One melee attack, a hurt in two variants, two deaths; the growl and the
// blow are clip events, as in the game's enemy clips.
inline constexpr const char* kEnemyController = R"({
  "parameters": [{"name": "Move", "type": "Bool"}, {"name": "IsDead", "type": "Bool"},
                 {"name": "Attack", "type": "Trigger"},
                 {"name": "Hurt", "type": "Trigger"}, {"name": "Hurt1", "type": "Trigger"},
                 {"name": "Dead", "type": "Trigger"}, {"name": "Dead1", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
    {"name": "Idle", "loop": true, "length": 2, "transitions": [
      {"to": "Run", "conditions": [{"parameter": "Move", "mode": "If"}]}]},
    {"name": "Run", "loop": true, "length": 0.8, "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "Move", "mode": "IfNot"}]}]},
    {"name": "Attack", "length": 1.2, "events": [{"time": 0.2, "handler": "PlayVoxSound"},
                                                 {"time": 0.6, "handler": "Attack", "int": 0}],
     "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Hurt", "length": 0.4, "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Hurt1", "length": 0.4, "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Dead", "length": 1.5}, {"name": "Dead1", "length": 1.5}],
   "anyState": [
    {"to": "Attack", "conditions": [{"parameter": "Attack"}], "canTransitionToSelf": false},
    {"to": "Hurt", "conditions": [{"parameter": "Hurt"}], "canTransitionToSelf": false},
    {"to": "Hurt1", "conditions": [{"parameter": "Hurt1"}], "canTransitionToSelf": false},
    {"to": "Dead", "conditions": [{"parameter": "Dead"}], "canTransitionToSelf": false},
    {"to": "Dead1", "conditions": [{"parameter": "Dead1"}], "canTransitionToSelf": false}]}]})";

inline constexpr const char* kEnemyTemplate = R"({"name": "30001", "tag": "T_Enemy", "layer": "L_Enemy",
  "components": [
    {"type": "AI_Enemy_A", "fields": {"minMap": {"ref": "MinMap"},
      "enemyskills": [{"skillPos": {"ref": "HitPos"}, "dic": 2.5, "angle": 90, "multiple": 1}]}},
    {"type": "Animator", "fields": {"controller": "Enemy/Animators/30001"}},
    {"type": "CharacterController"},
    {"type": "NavMeshAgent"},
    {"type": "EnemyBase", "fields": {"hitPos": {"ref": "HitPos"}, "EnemyPoint": {"ref": "MinMap"}}}],
  "children": [{"name": "HitPos", "transform": {"position": [0, 1.2, 0.6]}},
               {"name": "MinMap", "transform": {"position": [0, 20, 0]}}]})";

// The row of "30001" in the game's monster table, but for one attack
// variant (the template carries one attack). Every enemy starts within its
// search radius of the role, so all of them hunt.
inline MonsterArgs MonsterRow() {
  MonsterArgs row;
  row.Name = kMonster;
  row.Type = 0;
  row.Level = 1;
  row.Hp = 120;
  row.Power = 8;
  row.MoveSpeed = 12;
  row.Radii = 18;
  row.AngleSpeed = 120;
  row.AttackRate = 1.5f;
  row.AttackRange = 1.8f;
  row.AttackAngle = 40;
  row.EnemyType = 1;
  row.TrackDis = 40;
  row.VoxAudios = "SFX_30001_Vox01_pfb#SFX_30001_Vox02_pfb";
  row.HurtAudios = "SFX_30001_Hurt01_pfb";
  row.AttackTypeNumber = 1;
  row.DeadTypeNumber = 2;
  row.RepelTypeNumber = 2;
  row.HpOffset = 2.1f;
  row.CritOffset = 1.8f;
  row.CritScale = 1;
  row.ScaleValueTitle = 1;
  row.DropGold = 1;
  row.MinGold = 5;
  row.MaxGold = 10;
  row.AICfgId = "AI_30001";
  return row;
}

// Crates in a ring round the role, in the enemies' way.
inline std::vector<eng::Vector3> CratePlaces() {
  std::vector<eng::Vector3> places;
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 0.6283f;
    places.push_back({9.0f * std::cos(a), 0.6f, 9.0f * std::sin(a)});
  }
  return places;
}

// The static boxes and the carving crates, as a scene would hold them.
inline void PlaceField(eng::Engine& engine) {
  eng::TagLayerTable& table = engine.tagsAndLayers();
  table.SetLayerName(kSceneLayer, "L_SceneCollider");
  table.SetLayerName(kPlayerLayer, "L_Player");
  table.SetLayerName(kEnemyLayer, "L_Enemy");
  for (const char* tag : {"Player", "T_Collider", "T_Enemy"}) table.AddTag(tag);
  struct Box {
    eng::Vector3 at, size, euler;
  };
  const float h = kHalfField;
  const Box boxes[] = {
      {{0, -0.5f, 0}, {2 * h, 1, 2 * h}, {}},
      {{0, 2, h + 0.25f}, {2 * h, 4, 0.5f}, {}},
      {{0, 2, -h - 0.25f}, {2 * h, 4, 0.5f}, {}},
      {{h + 0.25f, 2, 0}, {0.5f, 4, 2 * h}, {}},
      {{-h - 0.25f, 2, 0}, {0.5f, 4, 2 * h}, {}},
      {{28, 1.6f, 20}, {6, 0.4f, 10}, {-20, 0, 0}},  // the ramp up to the platform
      {{28, 1.5f, 29}, {6, 3, 8}, {}},
  };
  for (const Box& b : boxes) {
    eng::Object& o = engine.CreateObject("Ground");
    o.SetTag("T_Collider");
    o.SetLayer(kSceneLayer);
    o.transform().SetPosition(b.at);
    o.transform().SetEulerAngles(b.euler);
    o.AddComponent<eng::BoxCollider>().SetSize(b.size);
  }
  for (const eng::Vector3& at : CratePlaces()) {
    eng::Object& o = engine.CreateObject("Crate");
    o.SetTag("T_Collider");
    o.SetLayer(kSceneLayer);
    o.transform().SetPosition(at);
    o.AddComponent<eng::BoxCollider>().SetSize({1.2f, 1.2f, 1.2f});
    eng::NavMeshObstacle& crate = o.AddComponent<eng::NavMeshObstacle>();
    crate.size = {1.2f, 1.2f, 1.2f};
    crate.carving = true;
  }
}

// The mesh of the placed field with every crate carved in.
inline bool BuildFieldMesh(eng::Engine& engine) {
  eng::NavigationWorld& nav = engine.Module<eng::NavigationWorld>();
  if (!nav.BuildForScene()) return false;
  for (int i = 0; i < 200 && !nav.obstaclesUpToDate(); ++i) engine.RunFrame(kStep);
  return nav.obstaclesUpToDate();
}

// Where `count` enemies start: rings from 5 m to 17 m round the role, clear
// of the crates.
inline std::vector<eng::Vector3> EnemyStarts(int count) {
  std::vector<eng::Vector3> starts;
  const std::vector<eng::Vector3> crates = CratePlaces();
  for (int i = 0; static_cast<int>(starts.size()) < count; ++i) {
    const float radius = 5.0f + static_cast<float>(i % 13);
    const float a = static_cast<float>(i) * 2.3999f;  // the golden angle spreads them round
    const eng::Vector3 at{radius * std::cos(a), 0, radius * std::sin(a)};
    bool clear = true;
    for (const eng::Vector3& c : crates) clear = clear && std::hypot(at.x - c.x, at.z - c.z) > 1.8f;
    if (clear) starts.push_back(at);
  }
  return starts;
}

// A fight on the field. Build in two steps so that a caller can make objects
// between the scene and the level's pools: the constructor lays out the
// scene, OpenLevel sets the spawner up and makes the pool.
struct EnemyField {
  EnemyField() : assets("enemy"), engine(eng::EngineConfig{assets.root(), kStep}) {
    kv::ResetAllSingletons();
    eng::Log::SetStderrEnabled(false);
    logListener_ = eng::Log::AddCallback([this](eng::LogLevel, std::string_view) { ++logLines; });
    assets.Write("Enemy/Prefabs/30001.prefab", kEnemyTemplate);
    assets.Write("Enemy/Animators/30001.controller", kEnemyController);
    assets.CopyContent(std::string(DUSKFRONT_SOURCE_DIR) + "/content", "Textures/UI/Prefabs/EnemyHP.prefab");
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    KvRandomUtil::Instance().SetSeed(7);
    FillTables();
    PlaceField(engine);
    meshBuilt = BuildFieldMesh(engine);
    MakeRole();
    eng::Object& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 1.7f, 0});
    camera.AddComponent<eng::Camera>();
    engine.CreateObject("EnemyHpManager").AddComponent<EnemyHpManager>();
  }
  ~EnemyField() {
    eng::Log::RemoveCallback(logListener_);
    PoolBase::Instance().RemoveAll();
  }
  EnemyField(const EnemyField&) = delete;
  EnemyField& operator=(const EnemyField&) = delete;

  // The spawner with one born point whose positions are `starts`, set up
  // for the level (which makes the pool and its first copy).
  bool OpenLevel(const std::vector<eng::Vector3>& starts) {
    eng::Object& bornGo = engine.CreateObject("EnemyBornPoint");
    EnemyBormPoint& born = bornGo.AddComponent<EnemyBormPoint>();
    for (const eng::Vector3& at : starts) {
      eng::Object& point = engine.CreateObject("Point");
      point.transform().SetPosition(at);
      born.ponits.emplace_back(point);
    }
    factory = &engine.CreateObject("EnemyFactory").AddComponent<EnemyFactoryManager>();
    factory->enemyBormPoint.emplace_back(born);
    LevelInfoArgs level;
    level.Name = kLevel;
    level.OrdinaryEnemyMaxNumber = 1000;
    factory->Init(level);
    return meshBuilt && factory->enemyInitInfoDic.contains(kMonster);
  }

  // One spawn as the level makes it: at the born point's next position,
  // hunting the role.
  EnemyBase* Spawn() { return factory->SpawnCounted(0, kMonster, &role->object()); }

  TempAssets assets;
  eng::Engine engine;
  StandingRole* role = nullptr;
  EnemyFactoryManager* factory = nullptr;
  bool meshBuilt = false;
  // Lines logged since the field was made: a timed loop that logs is timing
  // an error path, not the game's.
  int logLines = 0;

 private:
  int logListener_ = 0;
  static void FillTables() {
    DataCenter& data = DataCenter::Instance();
    data.m_GameArgs.Mode = GameMode::Survival;
    data.m_GameArgs.GameDay = 1;
    data.m_UserArgs.OptionSound = 1;
    const MonsterArgs row = MonsterRow();
    data.MonsterArgsDic[row.Name] = row;
    MonsterBornArgs born;
    born.LevelName = kLevel;
    born.MonsterName = row.Name;
    born.EndDay = 999;
    born.MaxNumber = 1000;
    born.MonsterType = "ordinary";
    data.MonsterBornArgsListDicByType[kLevel]["ordinary"].push_back(born);
    data.MonsterBornArgsDicByName[kLevel][row.Name] = born;
    BuffData tendon;
    tendon.Type = BuffType::BrokenTendon;
    tendon.MaxTime = 3;
    data.buffDataDic[tendon.Type] = tendon;
    // Configured, so that the growls and hurt sounds take the game's path.
    AudioMgr& audio = AudioMgr::Instance();
    for (const char* id : {"SFX_30001_Vox01_pfb", "SFX_30001_Vox02_pfb", "SFX_30001_Hurt01_pfb"}) {
      audio.audioCfgDic[id] = AudioCfg{};
    }
  }

  void MakeRole() {
    eng::Object& o = engine.CreateObject("C10001");
    o.SetTag("Player");
    o.SetLayer(kPlayerLayer);
    // Where a role's character controller holds it: 1.08 m above the floor.
    o.transform().SetPosition({0, 1.08f, 0});
    o.AddComponent<eng::CapsuleCollider>();
    role = &o.AddComponent<StandingRole>();
    role->roleArgs.Name = "C10001";
    role->roleArgs.Hp = 1000;
    role->currectHP = 1000;
    FightingObjectsManager::Instance().TheMainRoleTr = &o.transform();
  }
};

}  // namespace benchsupport
