// A small fight for the enemy's tests: an engine, monster and buff rows in
// the data centre, enemies built in code with a controller that writes down
// what the actor asked of it, an optional bar manager with its template, and
// a spy on the hub.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/enemies_components.h"
#include "enemies/enemy_base.h"
#include "enemies/enemy_hp_manager.h"
#include "enemies/monster_hp.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_components.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace enemytest {

// The controller's side of the actor's calls.
class SpyController : public AI_EnemyAbs {
 public:
  void InitController(const MonsterArgs& args) override { inits.push_back(args.Name); }
  void Hit() override { ++hits; }
  void Repel(eng::Transform& /*pos*/, float k) override { repels.push_back(k); }
  void Dead() override { ++deaths; }

  std::vector<std::string> inits;
  int hits = 0;
  std::vector<float> repels;
  int deaths = 0;
};

// What the actor raised on the hub.
struct HubSpy {
  std::vector<int> bossScores;
  int crits = 0;
  int shakes = 0;
  int bossDead = 0;
  int moneyTask = 0;
  struct Mirror {
    int before, now;
    bool crit;
    int netId, attack;
  };
  std::vector<Mirror> mirrors;

  void Listen() {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::BossLevelAddKillNumber_0i, [this](int n) { bossScores.push_back(n); });
    hub.AddListener(ev::ShowCrit_0p_1v_2f, [this](eng::Ref<eng::Transform>, eng::Vector3, float) { ++crits; });
    hub.AddListener(ev::ShakeCamera_0f_1f, [this](float, float, eng::Vector3) { ++shakes; });
    hub.AddListener(ev::OnBossLevelBossDead, [this] { ++bossDead; });
    hub.AddListener(ev::ShowMoneyTask, [this] { ++moneyTask; });
    hub.AddListener(ev::net_enemy_DoDamage, [this](int b, int n, bool c, int id, int a) {
      mirrors.push_back({b, n, c, id, a});
    });
  }
};

// Idle by default; "Show" is the entrance the enemies play before they fight.
constexpr const char* kEnemyAnimator = R"({
  "parameters": [{"name": "Move", "type": "Bool"}, {"name": "Attack", "type": "Trigger"},
                 {"name": "Attack2", "type": "Trigger"}, {"name": "Dead", "type": "Trigger"},
                 {"name": "Dead1", "type": "Trigger"}, {"name": "Hurt", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle",
              "states": [{"name": "Idle", "loop": true}, {"name": "Show", "length": 2}]}]})";

class EnemyFight : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  EnemyFight() {
    engine.Module<eng::Resources>().SetRoot(assets.root());
    eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
    eng::RegisterUiComponents(registry);
    RegisterEnemiesComponents(registry);
    DataCenter& data = DataCenter::Instance();
    data.m_GameArgs.Mode = GameMode::Survival;
    for (BuffType type : {BuffType::BrokenTendon, BuffType::Dizzy}) {
      BuffData row;
      row.Type = type;
      row.MaxTime = 10;
      row.ChangeTime = 1;
      data.buffDataDic[type] = row;
    }
    spy.Listen();
  }

  // A configured monster row under `name`.
  static MonsterArgs& Row(const std::string& name, int hp = 100) {
    MonsterArgs& row = DataCenter::Instance().MonsterArgsDic[name];
    row.Name = name;
    row.Hp = hp;
    return row;
  }

  // An enemy object as a template makes it: controller, animator and
  // character controller, then the actor; spawned with `name`'s row.
  EnemyBase& Spawn(const std::string& name = "30001") {
    if (!DataCenter::Instance().IsMonsterConfigured(name)) Row(name);
    EnemyBase& enemy = Build(name + "(Clone)");
    enemy.OnSpawn(*DataCenter::Instance().GetMonsterArgs(name));
    return enemy;
  }
  EnemyBase& Build(const std::string& objectName, bool controller = true, bool animator = true, bool body = true,
                   bool agent = true) {
    eng::Object& go = engine.CreateObject(objectName);
    if (controller) go.AddComponent<SpyController>();
    if (animator) {
      go.AddComponent<eng::Animator>().SetController(eng::AnimatorController::Parse(kEnemyAnimator, "enemy"));
    }
    if (body) go.AddComponent<eng::CharacterController>();
    if (agent) go.AddComponent<eng::NavMeshAgent>();
    return go.AddComponent<EnemyBase>();
  }
  static SpyController& Controller(EnemyBase& enemy) { return *enemy.GetComponent<SpyController>(); }

  // The fight scene's bar manager, with the bar template written to the assets.
  EnemyHpManager& Bars() {
    assets.Write("Textures/UI/Prefabs/EnemyHP.prefab", R"({"name": "EnemyHP",
      "components": [{"type": "RectTransform"},
                     {"type": "MonsterHp", "fields": {"hp": {"ref": "Fill"}, "bg1": {"ref": "Back1"},
                       "bg2": {"ref": "Back2"}, "restColor": [1, 1, 1, 1], "endColor": [1, 0, 0, 0]}}],
      "children": [{"name": "Fill", "components": [{"type": "Image"}]},
                   {"name": "Back1", "components": [{"type": "Image"}]},
                   {"name": "Back2", "components": [{"type": "Image"}]}]})");
    return engine.CreateObject("EnemyHpManager").AddComponent<EnemyHpManager>();
  }

  static int Record(const std::string& key) { return RecorderCenter::Instance().GetInt(key, 0); }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  testsupport::AssetFolder assets;
  eng::Engine engine;
  HubSpy spy;
};

}  // namespace enemytest
