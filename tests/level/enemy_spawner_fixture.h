// A level for the spawner's tests: monster rows and spawn lists of the level
// "1001" in the data centre, enemy templates written to the assets (a
// controller that notes its target search, an animator, a body and the
// actor), a spawner with born points, and a spy on the kill events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "app/shell/all_components.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_base.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "level/enemy_mgr.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace spawntest {

inline constexpr int kEnemyLayer = 10;
inline constexpr const char* kLevel = "1001";

// The controller's side of a spawn: which player it was asked to search.
class SpyEnemy : public AI_EnemyAbs {
 public:
  void InitController(const MonsterArgs& /*args*/) override {}
  void Dead() override {}
  bool FindPlayer(eng::Object* player) override {
    searched.push_back(player);
    return true;
  }
  std::vector<eng::Object*> searched;
};

struct KillSpy {
  std::vector<int> survivalScores;
  std::vector<int> bossScores;
  int filmKills = 0;

  void Listen() {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::AddKillNumber_0i, [this](int n) { survivalScores.push_back(n); });
    hub.AddListener(ev::BossLevelAddKillNumber_0i, [this](int n) { bossScores.push_back(n); });
    hub.AddListener(ev::KillOneFileEnemy, [this] { ++filmKills; });
  }
};

class SpawnerLevel : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  SpawnerLevel() {
    engine.Module<eng::Resources>().SetRoot(assets.root());
    eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
    RegisterAllComponents(registry);
    registry.Register<SpyEnemy>("SpyEnemy");
    engine.tagsAndLayers().SetLayerName(kEnemyLayer, "L_Enemy");
    for (const char* tag : {"Player", "T_Enemy"}) engine.tagsAndLayers().AddTag(tag);
    DataCenter::Instance().m_GameArgs.Mode = GameMode::Survival;
    WriteLoot();
    kills.Listen();
  }

  // The nine coins and gems (a trigger sphere and the Gold of its kind) and
  // their falling sounds.
  void WriteLoot() {
    const char* names[] = {"Gold_XS", "Gold_S", "Gold_M", "Gold_L", "Gold_XL", "Gold_XXL", "Gem_S", "Gem_L", "Gem_XL"};
    for (int t = 0; t < 9; ++t) {
      const int sound = t < 2 ? 0 : t < 6 ? 1 : 2;
      assets.Write(std::string("Prop/Prefabs/") + names[t] + ".prefab",
                   R"({"active": false, "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.8}},
                      {"type": "Gold", "fields": {"type": )" +
                       std::to_string(t) + R"(, "soundIndex": )" + std::to_string(sound) + "}}]}");
    }
    for (const char* id : {"SFX_Loot_CoinFall_pfb", "SFX_Loot_GoldFall_pfb", "SFX_Loot_GemFall_pfb"}) {
      assets.Write(std::string("Audio/SFX/Prefab/") + id + ".prefab", R"({"components": [{"type": "AudioSource"}]})");
    }
  }

  // A monster of the level: its row, its spawn-list row of `kind` and, when
  // `withTemplate`, its template (without the actor when `withActor` is false).
  void Monster(const std::string& name, MonsterType type, const char* kind, int level = 1, bool withRow = true,
               bool withActor = true) {
    DataCenter& data = DataCenter::Instance();
    if (withRow) {
      MonsterArgs& row = data.MonsterArgsDic[name];
      row.Name = name;
      row.Type = static_cast<int>(type);
      row.Hp = 50;
      row.Level = level;
      row.MinGold = row.MaxGold = 7;
    }
    MonsterBornArgs born;
    born.LevelName = kLevel;
    born.MonsterName = name;
    born.EndDay = 6;
    born.MaxNumber = 4;
    born.MonsterType = kind;
    data.MonsterBornArgsListDicByType[kLevel][kind].push_back(born);
    data.MonsterBornArgsDicByName[kLevel][name] = born;
    const std::string actor = withActor ? R"(, {"type": "EnemyBase"})" : "";
    assets.Write("Enemy/Prefabs/" + name + ".prefab",
                 R"({"tag": "T_Enemy", "layer": "L_Enemy", "components": [{"type": "SpyEnemy"},
                    {"type": "Animator"}, {"type": "CharacterController"}, {"type": "NavMeshAgent"})" +
                     actor + "]}");
  }

  // The spawner with one born point per entry of `points`, 100 m apart along
  // z, each with that many positions 10 m apart along x.
  EnemyFactoryManager& Factory(const std::vector<int>& points = {3}) {
    eng::Object& go = engine.CreateObject("EnemyFactory");
    EnemyFactoryManager& factory = go.AddComponent<EnemyFactoryManager>();
    for (std::size_t b = 0; b < points.size(); ++b) {
      eng::Object& bornGo = engine.CreateObject("Born" + std::to_string(b));
      bornGo.transform().SetPosition({0, 0, 100.0f * static_cast<float>(b)});
      EnemyBormPoint& born = bornGo.AddComponent<EnemyBormPoint>();
      for (int p = 0; p < points[b]; ++p) {
        eng::Object& point = engine.CreateObject("Point");
        point.transform().SetPosition({10.0f * static_cast<float>(p), 0, 100.0f * static_cast<float>(b)});
        born.ponits.emplace_back(point);
      }
      factory.enemyBormPoint.emplace_back(born);
    }
    return factory;
  }

  static LevelInfoArgs Level() {
    LevelInfoArgs level;
    level.Name = kLevel;
    level.SpeciaEnemyMaxNumber = 2;
    return level;
  }

  // The death road of a spawned enemy: the kill, then the body's removal.
  static void Kill(EnemyBase& enemy) {
    enemy.currectHp = 0;
    enemy.EnemyDead();
    enemy.SubNumber();
  }

  static int Live(EnemyFactoryManager& f) {
    return f.currectOrdinaryEnemyNumber + f.currectEliteEnemyNumber + f.currectBossEnemyNumber +
           f.currectSpeciaEnemyNumber;
  }

  // A fresh start for the next case: no pools, no enemies, no live list.
  void NewLevel() {
    PoolBase::Instance().RemoveAll();
    for (eng::Object* o : engine.FindObjectsWithTag("T_Enemy")) engine.DestroyImmediate(*o);
    EnemyMgr::Instance().enemyList.clear();
  }

  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{{}, 0.02f}};
  KillSpy kills;
};

}  // namespace spawntest
