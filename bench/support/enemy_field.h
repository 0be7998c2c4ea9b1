// The hunting ground of the enemy benchmarks: the game's enemy field
// (content/Tests/EnemyField.scene, read from the build's assets folder with
// the game's tables), its navigation mesh built by the scene load, its
// born points, spawner and health-bar manager, and one player role walking
// a slow loop across the open half of the field.
//
// The spawner is set up as the fight aid sets it up for a list of enemies
// (app/shell/fight_waves.cpp): the list becomes the spawn rows of a level
// named after the scene, each name in the list of its kind, and the level's
// Init makes one pool per name of the generated templates
// ("Enemy\Prefabs\<name>", tools/enemy_content.cpp). Spawns go to the born
// points in turn, each at its point's next position.
//
// The role cannot be hurt and does not play (it only counts the blows that
// reach it): the benchmarks time the enemies, not the role's answer.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "actors/weapon_mgr.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "app/shell/fight_waves.h"
#include "effects/audio_mgr.h"
#include "effects/effect_mgr.h"
#include "effects/hp_manager.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_processor.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "foundation/singleton_reset.h"
#include "level/drop_mgr.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"

namespace benchsupport {

// The launcher's ticks of the tick processor (the effects' recycling runs
// on them), without the rest of the launcher's start.
class ProcessorTicks : public eng::Component {
 public:
  void Update() override { KvProcessor::Instance().TickFrame(eng::Time::deltaTime()); }
  void FixedUpdate() override { KvProcessor::Instance().TickPhysics(eng::Time::deltaTime()); }
};

// Where the game's follow camera would hear the shakes the enemies ask for
// (a hit, a blast, a projectile's burst): it counts them.
class CameraShakes : public eng::Component {
 public:
  void Awake() override { KvEventCenter::Instance().AddListener(ev::ShakeCamera_0f_1f, this, &CameraShakes::Shake); }
  void OnDestroy() override {
    KvEventCenter::Instance().RemoveListener(ev::ShakeCamera_0f_1f, this, &CameraShakes::Shake);
  }
  void Shake(float, float, eng::Vector3) { ++shakes; }
  int shakes = 0;
};

// The hunted role: it counts the blows that reach it and takes none.
class StandingRole : public RoleBase {
 public:
  bool DoDamage(int, std::string_view, int, int, int) override {
    ++blows;
    return false;
  }
  int blows = 0;
};

inline constexpr float kStep = 0.02f;
inline constexpr const char* kScene = "EnemyField";

// A fight's mix of the generated kinds, per 200 enemies: mostly melee of
// every ordinary kind, some shooters (40009), lobbers (40017) and blasters
// (40015). No self-destruct: a steady fight has no deaths.
struct Kind {
  const char* name;
  int per200;
};
inline constexpr Kind kMix[] = {
    {"30001", 50}, {"30004", 25}, {"30009", 20}, {"30014", 15}, {"30021", 20}, {"30047", 20}, {"30051", 10},
    {"40009", 15}, {"40017", 12}, {"40015", 13},
};

// The names of `count` spawns in spawn order: the mix scaled to `count`
// (every kind at least once), the kinds interleaved so that each born point
// sends a mix.
inline std::vector<std::string> SpawnOrder(int count) {
  std::vector<int> want;
  int total = 0;
  for (const Kind& k : kMix) {
    want.push_back(std::max(1, static_cast<int>(std::lround(k.per200 * count / 200.0))));
    total += want.back();
  }
  // Rounding may miss the count by a few: the largest kind takes the slack.
  want[0] += count - total;
  std::vector<int> given(want.size(), 0);
  std::vector<std::string> order;
  for (int i = 0; i < count; ++i) {
    // The kind furthest behind its share goes next.
    std::size_t next = 0;
    double behind = -1;
    for (std::size_t k = 0; k < want.size(); ++k) {
      const double lag = static_cast<double>(want[k] - given[k]) / want[k];
      if (lag > behind) {
        behind = lag;
        next = k;
      }
    }
    ++given[next];
    order.emplace_back(kMix[next].name);
  }
  return order;
}

// The role's walk: a loop of 10 m radius round (0, 4), clear of the crates,
// at 0.5 m/s (slower than every kind's chase, so that they catch up and
// strike), starting at its point nearest the born points (4 to 15 m from
// them; the far side is up to 31 m away). A benchmark's warm-up and timed
// frames take the role about 19 m along it, a third of the loop.
inline constexpr float kLoopRadius = 10.0f;
inline constexpr float kRoleSpeed = 0.5f;
inline eng::Vector3 RoleAt(int frame) {
  const float a = -1.5708f + kRoleSpeed * kStep * static_cast<float>(frame) / kLoopRadius;
  // Where a role's character controller holds it: 1.08 m above the floor.
  return {kLoopRadius * std::cos(a), 1.08f, 4.0f + kLoopRadius * std::sin(a)};
}

// An engine on the build's assets, one physics step a frame of kStep.
inline eng::EngineConfig BuiltAssetsConfig() {
  eng::EngineConfig config;
  config.assetsRoot = DUSKFRONT_BUILD_ASSETS_DIR;
  config.fixedDeltaTime = kStep;
  return config;
}

// The managers the fight reads, in the launcher's order, then the tables.
inline void InitFightManagers() {
  FightingObjectsManager::Instance().Init();
  DropMgr::Instance().Init();
  EffectMgr::Instance().Init();
  AudioMgr::Instance().Init();
  DataCenter::Instance().Init();
  FightingNetworking::Instance().Init();
}

// The launcher's managers with the real role's weapons and bars first, the
// tables, and a survival fight on `level` with the role "C10001" chosen
// (the tutorial already played).
inline void InitSurvivalFight(const std::string& level) {
  WeaponMgr::Instance().Init();
  HpManager::Instance().Init();
  InitFightManagers();
  DataCenter& data = DataCenter::Instance();
  RecorderCenter::Instance().SetInt(Consts::S_IsFristGame, 1);
  data.m_GameArgs.Mode = GameMode::Survival;
  data.m_UserArgs.levelXmlName = level;
  data.m_UserArgs.currectRole = "C10001";
}

// The scene loaded and the role standing at the start of its walk. Build in
// two steps so that a caller can make objects between the role and the
// level's pools: the constructor loads the scene and makes the role,
// OpenLevel sets the spawner up and makes the pools.
struct EnemyField {
  EnemyField() : engine(BuiltAssetsConfig()) {
    kv::ResetAllSingletons();
    eng::Log::SetStderrEnabled(false);
    logListener_ = eng::Log::AddCallback([this](eng::LogLevel, std::string_view line) {
      if (logLines++ == 0) firstLogLine = line;
    });
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    KvRandomUtil::Instance().SetSeed(7);
    engine.random().Seed(7);
    InitFightManagers();
    DataCenter& data = DataCenter::Instance();
    data.m_GameArgs.Mode = GameMode::Survival;
    data.m_GameArgs.GameDay = 1;
    data.m_UserArgs.OptionSound = 1;
    loaded = data.DataInited && eng::Scenes().LoadScene(kScene);
    if (loaded) engine.RunFrame(kStep);
    loaded = loaded && eng::Scenes().activeSceneName() == kScene;
    // What the fight stage tells once its scene is in.
    if (loaded) KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver);
    factory = engine.FindObjectOfType<EnemyFactoryManager>();
    if (eng::Object* camera = engine.MainCamera()) shakes = &camera->AddComponent<CameraShakes>();
    loaded = loaded && shakes;
    MakeRole();
  }
  ~EnemyField() {
    eng::Log::RemoveCallback(logListener_);
    PoolBase::Instance().RemoveAll();
  }
  EnemyField(const EnemyField&) = delete;
  EnemyField& operator=(const EnemyField&) = delete;

  // The spawner set up for a level named after the scene whose spawn rows
  // are `names` (a row per name, its cap how often it is named), as the
  // fight aid does: one pool per name and its first copy. The tick
  // processor starts here, after whatever the caller made before.
  bool OpenLevel(const std::vector<std::string>& names) {
    if (!loaded || !factory || factory->enemyBormPoint.empty()) return false;
    engine.CreateObject("ProcessorTicks").AddComponent<ProcessorTicks>();
    DataCenter& data = DataCenter::Instance();
    std::map<std::string, int> counts;
    for (const std::string& name : names) ++counts[name];
    LevelInfoArgs level;
    level.Name = kScene;
    level.IsOpen = 1;
    auto& byList = data.MonsterBornArgsListDicByType[kScene];
    auto& byName = data.MonsterBornArgsDicByName[kScene];
    for (const auto& [name, count] : counts) {
      const auto row = data.MonsterArgsDic.find(name);
      if (row == data.MonsterArgsDic.end()) return false;
      MonsterBornArgs born;
      born.LevelName = kScene;
      born.MonsterName = name;
      born.EndDay = 999;
      born.IsSocial = 1;
      born.MaxNumber = count;
      born.MonsterType = std::string(FightWaves::ListOf(row->second.Type));
      FightWaves::MaxOf(level, born.MonsterType) += count;
      byList[born.MonsterType].push_back(born);
      byName[name] = born;
    }
    factory->Init(level);
    for (const auto& [name, count] : counts) {
      if (!factory->enemyInitInfoDic.contains(name)) return false;
    }
    return true;
  }

  // The next spawn as the level makes it: `name` at the next born point in
  // turn, at that point's next position. The search for the role is the
  // enemy's own (the fight is not a defence).
  EnemyBase* Spawn(const std::string& name) {
    const int born = nextBorn_++ % static_cast<int>(factory->enemyBormPoint.size());
    return factory->SpawnCounted(born, name, nullptr);
  }

  // From here on, every line logged counts (see ReportLog).
  void ListenToLog() {
    logLines = 0;
    firstLogLine.clear();
  }

  // The lines logged since ListenToLog: the counter "log_lines", and the
  // first line as the run's label.
  void ReportLog(benchmark::State& state) const {
    state.counters["log_lines"] = benchmark::Counter(logLines);
    if (logLines > 0) state.SetLabel("logged while timed: " + firstLogLine);
  }

  // The role one step further on its walk.
  void WalkRole() { role->transform().SetPosition(RoleAt(++walked)); }

  eng::Engine engine;
  StandingRole* role = nullptr;
  EnemyFactoryManager* factory = nullptr;
  CameraShakes* shakes = nullptr;
  bool loaded = false;
  int walked = 0;  // frames of the role's walk so far
  int logLines = 0;
  std::string firstLogLine;

 private:
  void MakeRole() {
    eng::Object& o = engine.CreateObject("C10001");
    o.SetTag("Player");
    o.SetLayer(engine.tagsAndLayers().NameToLayer("L_Player"));
    o.transform().SetPosition(RoleAt(0));
    o.AddComponent<eng::CapsuleCollider>();
    role = &o.AddComponent<StandingRole>();
    role->roleArgs.Name = "C10001";
    role->roleArgs.Hp = 1000;
    role->currectHP = 1000;
    FightingObjectsManager::Instance().TheMainRoleTr = &o.transform();
  }

  // A timed loop that logs is timing an error path, not the game's.
  int logListener_ = 0;
  int nextBorn_ = 0;
};

// The enemies that have the role as their target.
inline int Hunting(const std::vector<EnemyBase*>& enemies) {
  int n = 0;
  for (const EnemyBase* e : enemies) n += e->enemyController && e->enemyController->roleTarget ? 1 : 0;
  return n;
}

}  // namespace benchsupport
