// The level's hazards: what an oil barrel's blast and a trap's snap do to
// player roles and enemies in reach, that invincible enemies are spared, and
// that only a C10010 shrugs a blast off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "app/data/data_center.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "level/oil_base.h"
#include "level/trap_base.h"
#include "tests/enemies/enemy_fight_fixture.h"

namespace {

using fighttest::EnemyFight;
using fighttest::RoleHit;
using fighttest::SpyRole;

// Sets off oil drums and traps among roles and enemies and compares the hits with one table, so
// that a rule can be checked on both hazards. Hazard builds one and SetOff fires it: a drum by a
// direct call to Boom, a trap by a physics step with somebody in its trigger. Targets must
// therefore be in place before SetOff. Tests that loop over cases destroy their objects and run
// one more step, so that nothing from one case stands in reach of the next.
struct HazardCase {
  const char* what;
  bool drum;  // else the trap
  const char* name;
  int minDamage, maxDamage, hitEffect, attackType;
  int enemyLoss;  // of an enemy that is not invincible
};

// A role's damage lies between the two bounds, while an enemy's loss is fixed: out of 1000 health
// a drum leaves 200 and a trap 990.
const HazardCase kHazards[] = {
    {"oil drum", true, "Oil", 20, 50, 4, 3, 800},
    {"trap", false, "Trap", 5, 10, 4, 8, 10},
};

class Hazards : public EnemyFight {
 protected:
  // A drum at `at` reaching 3 m, or a trap with a 1 m trigger there (its
  // snap reaches 1.5 m).
  eng::Object& Hazard(bool drum, const eng::Vector3& at) {
    eng::Object& o = engine.CreateObject(drum ? "Drum" : "Trap");
    o.transform().SetPosition(at);
    if (drum) {
      o.AddComponent<OilBase>().radius = 3;
    } else {
      eng::SphereCollider& trigger = o.AddComponent<eng::SphereCollider>();
      // The trigger is added and set up before TrapBase, which logs an error when it is added to
      // an object without a sphere trigger.
      trigger.SetRadius(1);
      trigger.SetIsTrigger(true);
      o.AddComponent<TrapBase>();
    }
    return o;
  }
  // Sets the hazard off once: the drum blows up; the trap is stepped on.
  void SetOff(eng::Object& hazard) {
    // The component found decides how to fire, so callers need not say which hazard they built.
    // The trap's branch does nothing unless a body is inside the trigger during that step.
    if (OilBase* drum = hazard.GetComponent<OilBase>()) {
      drum->Boom();
    } else {
      Steps(1);
    }
  }
};

TEST_F(Hazards, RolesInReachTakeTheHazardsHitAndOthersNothing) {
  for (const HazardCase& c : kHazards) {
    SCOPED_TRACE(c.what);
    // The blast or snap can meet each of the three colliders, so the single hit expected below
    // shows that damage goes by role and not by collider.
    SpyRole& inReach = Player({0, 0, 0.5f}, "C10001", 3);  // three colliders, one hit
    SpyRole& away = Player({0, 0, 8}, "C10002");
    eng::Object& hazard = Hazard(c.drum, {0, 0, 0});
    SetOff(hazard);
    EXPECT_TRUE(away.hits.empty());
    ASSERT_EQ(inReach.hits.size(), 1u);
    const RoleHit& h = inReach.hits[0];
    EXPECT_EQ(h.enemyName, c.name);
    EXPECT_EQ(h.hitEffect, c.hitEffect);
    EXPECT_EQ(h.attackType, c.attackType);
    EXPECT_EQ(h.cause, 2);
    EXPECT_GE(h.damage, c.minDamage);
    EXPECT_LE(h.damage, c.maxDamage);
    // The role starts with 1000 health and loses exactly the damage reported in the hit: a hit of
    // 35 leaves 965.
    EXPECT_EQ(inReach.currectHP, 1000 - h.damage);
    engine.Destroy(inReach.object());
    engine.Destroy(away.object());
    engine.Destroy(hazard);
    Steps(1);
  }
}

TEST_F(Hazards, ARolesDamageIsDrawnFromTheWholeRange) {
  for (const HazardCase& c : kHazards) {
    SCOPED_TRACE(c.what);
    SpyRole& role = Player({0, 0, 0});
    // 400 hits of at most 50 take 20000, so the role outlives every draw and none is lost to its
    // death.
    role.currectHP = 1000000;
    eng::Object& hazard = Hazard(c.drum, {0, 0, 0});
    for (int i = 0; i < 400; ++i) {
      // A drum spawned again, a trap stepped on again.
      hazard.SetActive(false);
      // The step without the trap ends the role's stay in the trigger, so that it counts as
      // stepping in again. A drum is fired by a call and needs no such step.
      if (!c.drum) Steps(1);
      hazard.SetActive(true);
      SetOff(hazard);
    }
    ASSERT_EQ(role.hits.size(), 400u);
    std::vector<int> seen;
    for (const RoleHit& h : role.hits) seen.push_back(h.damage);
    // Both ends must turn up, so the range is inclusive. A drum has 31 possible values from 20 to
    // 50, which makes missing one end in 400 even draws very unlikely.
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), c.minDamage);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), c.maxDamage);
    engine.Destroy(role.object());
    engine.Destroy(hazard);
    Steps(1);
  }
}

TEST_F(Hazards, EnemiesInReachLoseTheirDamageUnlessInvincible) {
  for (const HazardCase& c : kHazards) {
    SCOPED_TRACE(c.what);
    EnemyBase& plain = Enemy({0.5f, 0, 0}, 1000);
    // It stands as far from the hazard as the plain enemy, so only the invincible flag can account
    // for the different outcome.
    EnemyBase& invincible = Enemy({-0.5f, 0, 0}, 1000, true);
    EnemyBase& away = Enemy({0, 0, 9}, 1000);
    eng::Object& hazard = Hazard(c.drum, {0, 0, 0});
    SetOff(hazard);
    EXPECT_EQ(plain.currectHp, 1000 - c.enemyLoss);
    EXPECT_EQ(invincible.currectHp, 1000);
    EXPECT_EQ(away.currectHp, 1000);
    for (EnemyBase* e : {&plain, &invincible, &away}) engine.Destroy(e->object());
    engine.Destroy(hazard);
    Steps(1);
  }
}

struct NetCase {
  const char* what;
  bool networked, host, hurt;
};

TEST_F(Hazards, OnlyTheHostAppliesAHazardsDamage) {
  // In single play this device applies the damage itself; on a network only the host does, and a
  // client leaves health as it was.
  const NetCase nets[] = {{"single player", false, false, true},
                          {"network host", true, true, true},
                          {"network client", true, false, false}};
  for (const NetCase& n : nets) {
    for (const HazardCase& c : kHazards) {
      SCOPED_TRACE(std::string(n.what) + ", " + c.what);
      Network(n.networked, n.host);
      SpyRole& role = Player({0, 0, 0.5f});
      EnemyBase& enemy = Enemy({0.5f, 0, 0}, 1000);
      eng::Object& hazard = Hazard(c.drum, {0, 0, 0});
      SetOff(hazard);
      // Only whether damage landed is compared here, which lets one flag serve both hazards and
      // both kinds of target.
      EXPECT_EQ(role.currectHP < 1000, n.hurt);
      EXPECT_EQ(enemy.currectHp < 1000, n.hurt);
      engine.Destroy(role.object());
      engine.Destroy(enemy.object());
      engine.Destroy(hazard);
      Steps(1);
    }
  }
}

TEST_F(Hazards, OnlyAStruckC10010IsImmuneToTheBlastWhateverThisDevicePlays) {
  struct Case {
    const char* chosen;  // this device's role
    bool drum;
    bool immuneHurt, otherHurt;
  };
  // The first two rows differ only in the role chosen on this device and expect the same, so
  // immunity follows the role that is struck. The third shows that it does not extend to traps.
  const Case cases[] = {{"C10001", true, false, true},
                        {"C10010", true, false, true},
                        {"C10010", false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chosen) + (c.drum ? ", drum" : ", trap"));
    DataCenter::Instance().m_UserArgs.currectRole = c.chosen;
    SpyRole& immune = Player({0.4f, 0, 0}, "C10010");
    SpyRole& other = Player({-0.4f, 0, 0}, "C10001");
    eng::Object& hazard = Hazard(c.drum, {0, 0, 0});
    SetOff(hazard);
    EXPECT_EQ(!immune.hits.empty(), c.immuneHurt);
    EXPECT_EQ(!other.hits.empty(), c.otherHurt);
    for (eng::Object* o : {&immune.object(), &other.object(), &hazard}) engine.Destroy(*o);
    Steps(1);
  }
}

TEST_F(Hazards, ADrumBlowsUpOnceAndABadOneIsReported) {
  EnemyBase& enemy = Enemy({0.5f, 0, 0}, 2000);
  eng::Object& drum = Hazard(true, {0, 0, 0});
  EXPECT_TRUE(drum.GetComponent<OilBase>()->Boom());
  EXPECT_FALSE(drum.GetComponent<OilBase>()->Boom());
  // One blast takes 800 from 2000. A second one would have left 400, so the refused call did no
  // damage.
  EXPECT_EQ(enemy.currectHp, 1200);

  eng::Object& stray = engine.CreateObject("Dummy");
  // With the tag, the layer and a collider the object is found like a player, yet it has no role
  // to hurt.
  stray.SetTag("Player");
  stray.SetLayer(fighttest::kPlayerLayer);
  stray.AddComponent<eng::BoxCollider>();
  eng::Object& second = Hazard(true, {1, 0, 0});
  eng::LogCapture log;
  second.GetComponent<OilBase>()->Boom();
  EXPECT_TRUE(log.Contains("OilBase: \"Dummy\" is tagged Player but carries no RoleBase", eng::LogLevel::Error));
  // The enemy is half a metre from this drum as well and drops from 1200 to 400, so the faulty
  // object does not stop the blast for others.
  EXPECT_EQ(enemy.currectHp, 400);

  eng::Object& dud = Hazard(true, {1, 0, 0});
  // A negative radius is reported when the drum blows up, and the enemy beside it keeps its 400.
  dud.GetComponent<OilBase>()->radius = -1;
  log.Clear();
  dud.GetComponent<OilBase>()->Boom();
  EXPECT_TRUE(log.Contains("reaches nobody", eng::LogLevel::Error));
  EXPECT_EQ(enemy.currectHp, 400);
}

}  // namespace
