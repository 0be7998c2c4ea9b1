// A hunting ground for the enemy controller's tests: the fight fixture's
// layers and players on a 60 m floor with a navigation mesh, and enemies
// whose controller runs the shared decision step once per physics step and
// counts the steps that went on past it.
#pragma once

#include <string>

#include "app/data/data_center.h"
#include "enemies/ai_enemy_abs.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/character_controller.h"
#include "tests/enemies/enemy_fight_fixture.h"
#include "tests/enemies/enemy_fixture.h"

namespace braintest {

class Brain : public AI_EnemyAbs {
 public:
  void FixedUpdate() override {
    if (RunDecisionStep()) ++wentOn;
  }
  int wentOn = 0;
};

class Hunt : public fighttest::EnemyFight {
 protected:
  Hunt() {
    eng::NavGeometry floor;
    floor.AddQuad({0, 0, 0}, {60, 60});
    EXPECT_TRUE(engine.Module<eng::NavigationWorld>().BuildFromGeometry(floor));
    DataCenter& data = DataCenter::Instance();
    data.m_GameArgs.Mode = GameMode::Survival;
    BuffData& dizzy = data.buffDataDic[BuffType::Dizzy];
    dizzy.Type = BuffType::Dizzy;
    dizzy.MaxTime = 10;
    dizzy.ChangeTime = 1;
    row.Name = "30001";
    row.Hp = 100;
    row.MoveSpeed = 30;
    row.Radii = 20;
    row.AngleSpeed = 500;
    row.AttackRange = 2;
    row.AttackAngle = 30;
    row.TrackDis = 25;
    row.EndDay = 999;
  }

  // An enemy as its template makes it, handed out by the pool with `row`.
  Brain& Enemy(const eng::Vector3& at, const std::string& name = "30001(Clone)") { return EnemyOf<Brain>(at, name); }
  // The same with a controller of kind T.
  template <class T>
  T& EnemyOf(const eng::Vector3& at, const std::string& name = "30001(Clone)") {
    eng::Object& go = engine.CreateObject(name);
    go.SetLayer(fighttest::kEnemyLayer);
    go.transform().SetPosition(at);
    go.AddComponent<eng::Animator>().SetController(eng::AnimatorController::Parse(enemytest::kEnemyAnimator, "enemy"));
    go.AddComponent<eng::CharacterController>();
    go.AddComponent<eng::NavMeshAgent>();
    T& brain = go.AddComponent<T>();
    EnemyBase& base = go.AddComponent<EnemyBase>();
    base.OnSpawn(row);
    return brain;
  }

  MonsterArgs row;
};

}  // namespace braintest
