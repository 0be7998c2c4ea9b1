// The enemy's damage entry: who may hurt it, how much a hit takes, and that
// its hit points stop at 0.
#include "enemies/enemy_base.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/data/fighting_networking.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "tests/support/fresh_singletons.h"

namespace {

// FreshSingletons is a base and the engine a member, so C++ builds the singleton part before the
// engine and destroys it after the engine.
class EnemyDamage : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  eng::Engine engine;
};

// Every row hits a new enemy once. With 100 hit points and damage 30, a critical takes 60 and
// leaves 40; with 20 left it would reach -40, and 0 is expected.
TEST_F(EnemyDamage, AHitTakesItsDamageTwiceWhenCriticalOnlyWhereTheHostDecides) {
  struct Case {
    const char* what;
    bool networked, host;
    int hp;
    bool invincible;
    int damage;
    bool crit;
    int hpAfter;
  };
  // Twice INT_MAX does not fit in an int, so the huge critical pins down that doubling must not
  // wrap round into healing.
  const Case cases[] = {
      {"single player", false, false, 100, false, 30, false, 70},
      {"critical", false, false, 100, false, 30, true, 40},
      {"killing blow stops at 0", false, false, 20, false, 30, true, 0},
      {"huge critical", false, false, 100, false, INT_MAX, true, 0},
      {"already dead", false, false, 0, false, 30, false, 0},
      {"invincible", false, false, 100, true, 30, true, 100},
      {"negative damage heals nothing", false, false, 100, false, -30, false, 100},
      {"network host", true, true, 100, false, 30, false, 70},
      {"network client", true, false, 100, false, 30, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flags live in a singleton shared by the rows, so both are set for every row before the
    // hit.
    FightingNetworking::Instance().isUnet = c.networked;
    FightingNetworking::Instance().isServer = c.host;
    EnemyBase& enemy = engine.CreateObject("enemy").AddComponent<EnemyBase>();
    enemy.currectHp = c.hp;
    enemy.isInvincible = c.invincible;
    EXPECT_EQ(enemy.GetisInvincible(), c.invincible);
    enemy.DoDamage(c.damage, 0, nullptr, 0, 0, c.crit, 0);
    EXPECT_EQ(enemy.currectHp, c.hpAfter);
    EXPECT_EQ(enemy.IsLife(), c.hpAfter > 0);
  }
}

}  // namespace
