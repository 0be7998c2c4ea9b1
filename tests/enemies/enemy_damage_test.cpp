// An enemy's hits: what a hit takes (critical, hunter bonus), the boss score,
// the knock-back, the hits that are ignored, the kill and its records, and a
// client copy that replays the host's result.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "foundation/singleton_reset.h"
#include "net/net_enemy_manager.h"
#include "engine/platform/prefs.h"
#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

using EnemyDamageRules = EnemyFight;

// Drives single hits through DoDamage and NetDoDamage and compares hit points, the controller's
// notes, the hub events and the stored records with worked results. The enemies come from Spawn,
// which takes the monster row as it stands, so a case edits its row before spawning. The spy on
// the hub collects crits, shakes, boss scores and mirrored hits, and is cleared where a case
// counts from zero. The network tests take the message the host raised, feed it to a second enemy
// as a client copy, and check that ids lead to the right enemy.
TEST_F(EnemyDamageRules, AHitTakesWhatItsKindAndTheShooterMakeOfIt) {
  struct Case {
    const char* what;
    const char* role;
    int enemyType;
    bool boss;
    int damage;
    bool crit;
    int hpAfter;
    std::vector<int> bossScores;
  };
  // Enemies start with 100 hit points. A critical hit doubles: 40 takes 80 and leaves 20. The
  // hunter adds half in whole numbers: 15 takes 15 + 7. The boss score counts a critical hit one
  // and a half times, cut to a whole number: 25 gives 37, though 50 hit points are lost.
  const Case cases[] = {
      {"critical hit of 40", "C10001", 1, false, 40, true, 20, {}},
      {"hunter on a category-2 enemy", "C10006", 2, false, 15, false, 85 - 7, {}},
      {"hunter on a category-1 enemy", "C10006", 1, false, 15, false, 85, {}},
      {"other role on a category-2 enemy", "C10001", 2, false, 15, false, 85, {}},
      {"critical hit of 25 on a boss", "C10001", 1, true, 25, true, 50, {37}},
      {"normal hit on a boss", "C10001", 1, true, 25, false, 75, {25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigning keeps the spy at its address, which the hub's listeners hold, so they go on
    // counting into it.
    spy = {};
    DataCenter::Instance().m_UserArgs.currectRole = c.role;
    MonsterArgs& row = Row("30001");
    row.EnemyType = c.enemyType;
    row.Type = c.boss ? 2 : 0;
    EnemyBase& enemy = Spawn();
    enemy.DoDamage(c.damage, 0, nullptr, 0, 0, c.crit, 0);
    EXPECT_EQ(enemy.currectHp, c.hpAfter);
    EXPECT_EQ(spy.crits, c.crit ? 1 : 0);
    EXPECT_EQ(spy.bossScores, c.bossScores);
  }
}

TEST_F(EnemyDamageRules, KnockBackIsTheWallopBeyondTheKindsGravity) {
  struct Case {
    int wallop;
    std::vector<float> repels;
  };
  // With Gravity 3, a wallop of 5 pushes by 5 - 3 = 2, while 3 and 0 leave nothing to push with.
  // The hit itself is reported to the controller in all three cases.
  const Case cases[] = {{3, {}}, {5, {2}}, {0, {}}};
  eng::Transform& shooter = engine.CreateObject("shooter").transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wallop);
    Row("30001").Gravity = 3;
    EnemyBase& enemy = Spawn();
    enemy.DoDamage(10, c.wallop, &shooter, 0, 0, false, 0);
    EXPECT_EQ(Controller(enemy).repels, c.repels);
    EXPECT_EQ(Controller(enemy).hits, 1);
  }
}

TEST_F(EnemyDamageRules, IgnoredHitsChangeNothingAtAll) {
  struct Case {
    const char* what;
    bool client, show, dead, invincible;
  };
  const Case cases[] = {
      {"network client", true, false, false, false},
      {"entrance playing", false, true, false, false},
      {"already dead", false, false, true, false},
      {"invincible", false, false, false, true},
  };
  // With a bar manager present, a hit that counted could show a bar, so the empty enemyHp below
  // proves something.
  Bars();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flags live in a singleton and outlast a case, so they are written each time; otherwise
    // the client case would silence the ones after it.
    FightingNetworking::Instance().isUnet = c.client;
    FightingNetworking::Instance().isServer = false;
    EnemyBase& enemy = Spawn();
    if (c.show) enemy.GetComponent<eng::Animator>()->Play("Show");
    if (c.dead) enemy.currectHp = 0;
    enemy.isInvincible = c.invincible;
    const int before = enemy.currectHp;
    // The arguments are chosen to leave traces if the hit counted: damage, a critical hit, and
    // attack 8, which the replay test below shows to bring BrokenTendon.
    enemy.DoDamage(30, 9, &enemy.transform(), 1, 1, true, 8);
    EXPECT_EQ(enemy.currectHp, before);
    EXPECT_FALSE(enemy.enemyHp);
    EXPECT_FALSE(enemy.HasBuff(BuffType::BrokenTendon));
    EXPECT_EQ(Controller(enemy).hits, 0);
    EXPECT_EQ(spy.crits + spy.shakes, 0);
  }
}

TEST_F(EnemyDamageRules, AKillDropsAndCountsOnceAndStillShowsTheHit) {
  EnemyHpManager& bars = Bars();
  Row("30001").Type = 0;
  EnemyBase& enemy = Spawn();
  int drops = 0;
  enemy.Drop.Add([&](eng::Ref<eng::Transform> at, MonsterArgs args) {
    ++drops;
    EXPECT_EQ(at.get(), &enemy.transform());
    EXPECT_EQ(args.Name, "30001");
  });
  enemy.DoDamage(500, 0, nullptr, 2, 1, false, 0);
  EXPECT_EQ(enemy.currectHp, 0);
  EXPECT_FALSE(enemy.IsLife());
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(Record("30001Num"), 1);
  EXPECT_EQ(Controller(enemy).deaths, 1);
  // The killing blow is reported both as a hit and as a death.
  EXPECT_EQ(Controller(enemy).hits, 1);
  EXPECT_EQ(spy.shakes, 1);
  ASSERT_TRUE(enemy.enemyHp);
  RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(enemy.enemyHp->hp->fillAmount, 0);
  // Hitting the dead enemy again must add no drop, record, death or second bar.
  enemy.DoDamage(500, 0, nullptr, 0, 0, false, 0);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(Record("30001Num"), 1);
  EXPECT_EQ(Controller(enemy).deaths, 1);
  EXPECT_EQ(bars.enemyHPs.size(), 1u);
}

TEST_F(EnemyDamageRules, KillRecordsFollowTheModeAndTheMoneyTask) {
  struct Case {
    const char* what;
    GameMode mode;
    const char* taskTarget;
    int progress, target, finishedBefore;
    int num, progressAfter, shown, finishedAfter;
    bool ach10;
  };
  // In the completing case, progress 4 of 5 becomes 5, the finished count goes from 9 to 10, and
  // the tenth sets the achievement. A task already at 5 of 5 neither advances nor counts as
  // finished again.
  const Case cases[] = {
      {"defence stores nothing", GameMode::Defense, "30001", 4, 5, 9, 0, 4, 0, 9, false},
      {"network defence stores nothing", GameMode::Wifi_Defense, "30001", 4, 5, 9, 0, 4, 0, 9, false},
      {"task completes, tenth task", GameMode::Survival, "30001", 4, 5, 9, 1, 5, 1, 10, true},
      {"task advances", GameMode::Survival, "30001", 2, 5, 9, 1, 3, 1, 9, false},
      {"task of another monster", GameMode::Survival, "30002", 4, 5, 9, 1, 4, 0, 9, false},
      {"task already done", GameMode::Survival, "30001", 5, 5, 9, 1, 5, 0, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset also drops the hub's listeners, so the spy has to listen again afterwards, before
    // the kill. The prefs belong to the engine and are cleared separately.
    kv::ResetAllSingletons();
    engine.prefs().DeleteAll();
    spy = {};
    spy.Listen();
    DataCenter::Instance().m_GameArgs.Mode = c.mode;
    RecorderCenter& records = RecorderCenter::Instance();
    records.SetMoneyTaskTargetName(c.taskTarget);
    records.SetMoneyTaskTargetNumber(c.target);
    records.SetMoneyTaskTargetRate(c.progress);
    records.SetInt("FinshMoneyTask", c.finishedBefore);
    EnemyBase& enemy = Spawn();
    enemy.DoDamage(500, 0, nullptr, 0, 0, false, 0);
    EXPECT_EQ(Record("30001Num"), c.num);
    EXPECT_EQ(records.GetMoneyTaskTargetRate(), c.progressAfter);
    EXPECT_EQ(spy.moneyTask, c.shown);
    EXPECT_EQ(Record("FinshMoneyTask"), c.finishedAfter);
    EXPECT_EQ(engine.prefs().GetInt("Ach_MoneyTaskFinsh10", 0), c.ach10 ? 1 : 0);
  }
}

TEST_F(EnemyDamageRules, ABossDeathEndsOnlyABossChallenge) {
  for (GameMode mode : {GameMode::Survival, GameMode::BossChallenge}) {
    DataCenter::Instance().m_GameArgs.Mode = mode;
    Row("30001").Type = 2;
    spy.bossDead = 0;
    Spawn().DoDamage(500, 0, nullptr, 0, 0, false, 0);
    EXPECT_EQ(spy.bossDead, mode == GameMode::BossChallenge ? 1 : 0);
  }
}

TEST_F(EnemyDamageRules, TheHostMirrorsEachHitAndAClientCopyReplaysIt) {
  FightingNetworking& net = FightingNetworking::Instance();
  net.isUnet = true;
  net.isServer = true;
  Bars();
  EnemyBase& host = Spawn();
  host._netId = 12;
  host.DoDamage(40, 0, nullptr, 0, 0, true, 8);
  ASSERT_EQ(spy.mirrors.size(), 1u);
  // Taken as a copy, because the spy, and with it the list of mirrors, is emptied before the
  // replay uses it.
  const HubSpy::Mirror m = spy.mirrors[0];
  EXPECT_EQ(m.before, 100);
  EXPECT_EQ(m.now, 20);
  EXPECT_TRUE(m.crit);
  EXPECT_EQ(m.netId, 12);
  EXPECT_EQ(m.attack, 8);

  net.isServer = false;
  spy = {};
  EnemyBase& copy = Spawn();
  // The message carries the resulting hit points, so the copy goes straight to 20 and does not
  // double the critical hit again. It carries no wallop, hence no knock-back.
  copy.NetDoDamage(m.before, m.now, m.crit, m.attack);
  EXPECT_EQ(copy.currectHp, 20);
  EXPECT_EQ(spy.crits, 1);
  EXPECT_TRUE(spy.bossScores.empty());
  EXPECT_TRUE(spy.mirrors.empty());
  EXPECT_TRUE(copy.HasBuff(BuffType::BrokenTendon));
  EXPECT_EQ(Controller(copy).hits, 1);
  EXPECT_TRUE(Controller(copy).repels.empty());
  ASSERT_TRUE(copy.enemyHp);
  // No frame has run since the replay, so the bar still stands full although the hit points are
  // already 20.
  EXPECT_FLOAT_EQ(copy.enemyHp->hp->fillAmount, 1);

  int drops = 0;
  copy.Drop.Add([&](eng::Ref<eng::Transform>, MonsterArgs) { ++drops; });
  // A result below zero is held at 0, and the copy still drops and records its own kill.
  copy.NetDoDamage(20, -30, false, 0);
  EXPECT_EQ(copy.currectHp, 0);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(Record("30001Num"), 1);
  // A late repeat of the killing message kills nothing twice.
  copy.NetDoDamage(20, -30, false, 0);
  EXPECT_EQ(Controller(copy).deaths, 1);
  EXPECT_EQ(Record("30001Num"), 1);
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

TEST_F(EnemyDamageRules, AReplayReachesTheEnemyOfItsIdAndAnUnknownIdIsOneError) {
  FightingNetworking::Instance().isUnet = true;
  Bars();
  EnemyBase& known = Spawn();
  EnemyBase& other = Spawn();
  NetEnemyManager::Instance().RegisterEnemy(7, known);
  NetEnemyManager::Instance().RegisterEnemy(8, other);
  eng::LogCapture log;
  NetEnemyManager::Instance().RpcDoDamage(100, 60, false, 7, 0);
  NetEnemyManager::Instance().RpcDoDamage(100, 60, false, 99, 0);
  EXPECT_EQ(known.currectHp, 60);
  EXPECT_EQ(other.currectHp, 100);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("net id 99"));
  // Destroyed enemies are unknown too.
  eng::Destroy(known.object());
  // The destruction takes effect with this frame; from here on known must not be used, just its
  // id.
  engine.RunFrame(0.02f);
  NetEnemyManager::Instance().RpcDoDamage(60, 10, false, 7, 0);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace enemytest
