// The airdrop crate's lure zone: which enemies it reaches, and that only the
// first player of a drop sets it off.
#include "level/supply_listen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "tests/level/enemy_spawner_fixture.h"

namespace spawntest {
namespace {

// An enemy that notes every call to walk somewhere.
class LureSpy : public SpyEnemy {
 public:
  void MoveToTarget(const eng::Vector3& /*to*/) override { ++lured; }
  int lured = 0;
};

class AirdropAlarm : public SpawnerLevel {
 protected:
  // A crate at the origin with a 2 m alarm trigger.
  SupplyListen& Crate() {
    eng::Object& go = engine.CreateObject("Supply");
    eng::SphereCollider& trigger = go.AddComponent<eng::SphereCollider>();
    trigger.SetRadius(2);
    trigger.SetIsTrigger(true);
    return go.AddComponent<SupplyListen>();
  }
  // An enemy with a 1 m box at `x` on `layer`; `parts` more boxes as children.
  LureSpy& Enemy(float x, int layer = kEnemyLayer, int parts = 0) {
    eng::Object& go = engine.CreateObject("Enemy");
    go.SetLayer(layer);
    go.transform().SetPosition({x, 0, 0});
    go.AddComponent<eng::BoxCollider>();
    for (int i = 0; i < parts; ++i) {
      eng::Object& part = engine.CreateObject("Part");
      part.SetLayer(layer);
      part.transform().SetParent(&go.transform(), false);
      part.transform().SetLocalPosition({0, 1.5f * static_cast<float>(i + 1), 0});
      part.AddComponent<eng::BoxCollider>();
    }
    return go.AddComponent<LureSpy>();
  }
  eng::Object& Walker(float x, const char* tag) {
    eng::Object& go = engine.CreateObject("Walker");
    go.SetTag(tag);
    go.transform().SetPosition({x, 0, 0});
    go.AddComponent<eng::CapsuleCollider>();
    return go;
  }
};

TEST_F(AirdropAlarm, ReachesEachEnemyOnTheEnemyLayerWithin150Metres) {
  struct Case {
    const char* what;
    float x;
    int layer, parts;
    bool reached;
  };
  const Case cases[] = {
      {"near", 10, kEnemyLayer, 0, true},
      {"at the edge", 149, kEnemyLayer, 0, true},
      {"beyond", 151, kEnemyLayer, 0, false},
      {"far behind", -200, kEnemyLayer, 0, false},
      {"near on another layer", 20, 0, 0, false},
      {"three colliders", 50, kEnemyLayer, 2, true},
  };
  SupplyListen& crate = Crate();
  std::vector<LureSpy*> enemies;
  for (const Case& c : cases) enemies.push_back(&Enemy(c.x, c.layer, c.parts));
  const std::vector<AI_EnemyAbs*> reached = crate.EnemiesInReach();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(std::count(reached.begin(), reached.end(), enemies[i]), cases[i].reached ? 1 : 0);
  }
}

TEST_F(AirdropAlarm, OnlyTheFirstPlayerOfADropSetsItOff) {
  SupplyListen& crate = Crate();
  eng::Collider& trigger = *crate.GetComponent<eng::Collider>();
  LureSpy& enemy = Enemy(20);
  Walker(1, "Untagged");
  RunSeconds(0.04f);
  EXPECT_TRUE(trigger.enabled());
  EXPECT_FALSE(crate.isHowlEnemy);
  Walker(-1, "Player");
  RunSeconds(0.04f);
  EXPECT_FALSE(trigger.enabled());
  EXPECT_TRUE(crate.isHowlEnemy);
  EXPECT_EQ(enemy.lured, 1);
  // Turned on again by a level script, it goes quiet but lures nobody more.
  trigger.SetEnabled(true);
  Walker(0.5f, "Player");
  RunSeconds(0.04f);
  EXPECT_FALSE(trigger.enabled());
  EXPECT_EQ(enemy.lured, 1);
  // A new drop listens again.
  crate.Show();
  EXPECT_TRUE(trigger.enabled());
  EXPECT_FALSE(crate.isHowlEnemy);
}

}  // namespace
}  // namespace spawntest
