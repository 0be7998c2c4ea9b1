// An enemy's life in its pool: its configuration, its spawn, its callback
// lists and the templates and arguments that a spawn refuses.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/base/log.h"
#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

using EnemyLife = EnemyFight;

// The second OnSpawn gets a different row on purpose. Health comes back as 80 and not 5, so a
// respawn refills from the configuration kept at the first spawn and ignores the argument's
// values.
TEST_F(EnemyLife, ASpawnKeepsItsFirstConfigurationAndStartsAtFullHealth) {
  DataCenter::Instance().m_UserArgs.currectRole = "C10006";
  Row("30001", 80);
  EnemyBase& enemy = Spawn("30001");
  EXPECT_EQ(enemy.currectHp, 80);
  EXPECT_TRUE(enemy.isHunther);
  EXPECT_EQ(Controller(enemy).inits, std::vector<std::string>{"30001"});
  // rfind with start position 0 can match only at the beginning, so this is a prefix test;
  // whatever follows "Enemy_30001" in the name is left open.
  EXPECT_EQ(enemy.object().name().rfind("Enemy_30001", 0), 0u);

  // Health drops to 50 and the flag is raised before the respawn, because on an untouched enemy
  // the two reset checks below would pass even if OnSpawn reset nothing.
  enemy.DoDamage(30, 0, nullptr, 0, 0, false, 0);
  enemy.isInvincible = true;
  // A copy, so that changing Name and Hp leaves the row in DataCenter as it was.
  MonsterArgs other = *DataCenter::Instance().GetMonsterArgs("30001");
  other.Name = "39999";
  other.Hp = 5;
  enemy.OnSpawn(other);
  EXPECT_EQ(enemy.monsterArgs.Name, "30001");
  EXPECT_EQ(enemy.currectHp, 80);
  EXPECT_FALSE(enemy.isInvincible);
}

// InitInfo hands its result back without storing it: monsterArgs must still be empty after each
// call. The table varies what follows the id in the object's name and whether a level is given.
TEST_F(EnemyLife, ConfigurationIsReadByTheObjectsNameWithOrWithoutTheLevel) {
  Row("30001", 70);
  DataCenter& data = DataCenter::Instance();
  MonsterBornArgs born;
  born.MonsterName = "30001";
  born.EndDay = 6;
  born.MaxNumber = 4;
  data.MonsterBornArgsDicByName["1001"]["30001"] = born;
  data.MonsterBornArgsDicByName["Net200403"]["30001"] = born;
  // EndDay 9 exists only under "Net200403", while the last case asks for level "Net2004". With
  // allPlayerNum at 3 the lookup therefore has to arrive at the key that ends in 03.
  data.MonsterBornArgsDicByName["Net200403"]["30001"].EndDay = 9;
  FightingNetworking::Instance().allPlayerNum = 3;
  struct Case {
    const char* objectName;
    const char* level;  // none: without level data
    int endDay, maxNumber;
  };
  // The first two cases expect 999 and 1 although born rows for 30001 exist, because without a
  // level none of those rows may be used.
  const Case cases[] = {
      {"30001(Clone)", nullptr, 999, 1},
      {"30001", nullptr, 999, 1},
      {"30001 Runner", "1001", 6, 4},
      {"30001(Clone)", "Net2004", 9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objectName);
    EnemyBase& enemy = Build(c.objectName);
    const MonsterArgs args = c.level ? enemy.InitInfo(c.level) : enemy.InitInfo();
    EXPECT_EQ(args.Name, "30001");
    EXPECT_EQ(args.Hp, 70);
    EXPECT_EQ(args.EndDay, c.endDay);
    EXPECT_EQ(args.MaxNumber, c.maxNumber);
    EXPECT_TRUE(enemy.monsterArgs.Name.empty());
  }
}

// Each case spoils exactly one thing, a component left out by Build or the spawn argument, so the
// single error has to name that thing. A refused enemy must end up not alive, inactive and with
// its controller never initialised.
TEST_F(EnemyLife, BadTemplatesAndArgumentsAreRefusedWithOneError) {
  struct Case {
    const char* what;
    bool controller, animator, body, agent;
    std::any args;
    const char* named;
  };
  Row("30001");
  const MonsterArgs good = *DataCenter::Instance().GetMonsterArgs("30001");
  // The last three cases differ only in what the std::any holds: a string, nothing, or a default
  // MonsterArgs. The last has the right type, so a type check alone would let it through; its
  // empty content has to be noticed too.
  const Case cases[] = {
      {"no controller", false, true, true, true, good, "enemyController"},
      {"no animator", true, false, true, true, good, "myAnim"},
      {"no character controller", true, true, false, true, good, "myCharCtrl"},
      {"no navigation agent", true, true, true, false, good, "enemyNav"},
      {"argument of another type", true, true, true, true, std::string("30001"), "not a configured MonsterArgs"},
      {"no argument", true, true, true, true, std::any{}, "not a configured MonsterArgs"},
      {"empty row", true, true, true, true, MonsterArgs{}, "not a configured MonsterArgs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case and before Build, so the count starts from zero and errors logged
    // while building count as well.
    eng::LogCapture log;
    EnemyBase& enemy = Build("30001(Clone)", c.controller, c.animator, c.body, c.agent);
    enemy.OnSpawn(c.args);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(c.named, eng::LogLevel::Error));
    EXPECT_FALSE(enemy.IsLife());
    EXPECT_FALSE(enemy.object().activeSelf());
    // The first case builds no controller, so the lookup can come back null there.
    if (SpyController* spyController = enemy.GetComponent<SpyController>()) {
      EXPECT_TRUE(spyController->inits.empty());
    }
  }
}

// Three lookups, three errors: both InitInfo calls take 39999 from the object's name, InitEnemy
// takes it as its argument. Each error must mention the name, and InitEnemy must leave monsterArgs
// empty.
TEST_F(EnemyLife, AMonsterNameWithoutARowIsOneErrorAndAnEmptyConfiguration) {
  eng::LogCapture log;
  EnemyBase& enemy = Build("39999(Clone)");
  EXPECT_TRUE(enemy.InitInfo().Name.empty());
  EXPECT_TRUE(enemy.InitInfo("1001").Name.empty());
  enemy.InitEnemy("39999");
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 3u);
  EXPECT_EQ(log.Count("39999"), 3u);
  EXPECT_TRUE(enemy.monsterArgs.Name.empty());
}

TEST_F(EnemyLife, TheBestiaryCopyTakesItsRowAndALowStep) {
  Row("30001", 90);
  // "Showcase" is no monster's name, so the 90 health can come only from the name passed to
  // InitEnemy.
  EnemyBase& enemy = Build("Showcase");
  enemy.InitEnemy("30001");
  EXPECT_EQ(enemy.monsterArgs.Hp, 90);
  EXPECT_FLOAT_EQ(enemy.GetComponent<eng::CharacterController>()->stepOffset(), 0.1f);
}

// SubNumber is called three times, once from inside the Dead callback, yet Dead is raised once and
// its list ends up empty. playSound lives longer: it still delivers after the removals and goes
// quiet only after OnUnSpawn.
TEST_F(EnemyLife, RemovalRaisesDeadOnceAndEachListForgetsItsSubscribersInTime) {
  EnemyBase& enemy = Spawn();
  int dead = 0;
  std::vector<std::string> sounds;
  enemy.Dead.Add([&](MonsterArgs args, eng::Ref<eng::Object> go) {
    ++dead;
    EXPECT_EQ(args.Name, "30001");
    EXPECT_EQ(go.get(), &enemy.object());
    // Runs while Dead is still being raised, so a removal that raised it again would push the
    // count past 1 or recurse.
    enemy.SubNumber();  // a subscriber that removes the body again
  });
  enemy.playSound.Add([&](std::string id, eng::Vector3) { sounds.push_back(id); });
  enemy.SubNumber();
  enemy.SubNumber();
  EXPECT_EQ(dead, 1);
  EXPECT_TRUE(enemy.Dead.empty());

  eng::Transform& claws = engine.CreateObject("claws").transform();
  enemy.PlayReadyOrAttackSound("SFX_Claw", claws);
  enemy.OnUnSpawn();
  enemy.PlayReadyOrAttackSound("SFX_Claw", claws);
  // Of the two identical calls only the one before OnUnSpawn may arrive, hence one entry.
  EXPECT_EQ(sounds, std::vector<std::string>{"SFX_Claw"});
  // Raising lists that nobody subscribed to does nothing.
  enemy.EnemyDead();
  EXPECT_EQ(Controller(enemy).deaths, 1);
}

TEST_F(EnemyLife, TheMarkerShowsWithin150MetresOfTheMainRoleWhileAlive) {
  EnemyBase& enemy = Spawn();
  enemy.EnemyPoint = &engine.CreateObject("marker");
  eng::Object& role = engine.CreateObject("role");
  FightingObjectsManager::Instance().TheMainRoleTr = &role.transform();
  struct Case {
    float distance;
    int hp;
    bool shown;
  };
  // 150 itself counts as within range, and at 149 the marker still stays hidden when health is 0.
  const Case cases[] = {{160, 100, false}, {149, 100, true}, {149, 0, false}, {150, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    role.transform().SetPosition({0, 0, c.distance});
    enemy.currectHp = c.hp;
    // Starts the marker in the opposite state, so that each case passes only if the enemy switches
    // it.
    enemy.EnemyPoint->SetActive(!c.shown);
    // 60 frames of 0.02 s give 1.2 s per case, so the test does not require the distance to be
    // checked on every frame.
    engine.RunFrames(60, 0.02f);
    EXPECT_EQ(enemy.EnemyPoint->activeSelf(), c.shown);
  }
}

TEST_F(EnemyLife, CloseEyeHidesTheControllersEyes) {
  EnemyBase& enemy = Spawn();
  // The effect is set on the controller while CloseEye is called on the enemy, so the call has to
  // reach through to the controller.
  Controller(enemy).eyeEffect = &engine.CreateObject("eyes");
  enemy.CloseEye();
  EXPECT_FALSE(Controller(enemy).eyeEffect->activeSelf());
}

}  // namespace
}  // namespace enemytest
