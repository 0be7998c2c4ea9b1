/*
 * An enemy gains, keeps, swaps and loses its target here, first alone and then as host or client.
 * The fixture listens to the two events that announce targets and appends both to one list, so the
 * tests see what was sent and in which order. Role makes a player that is also entered in the
 * network's role table, which the host and client tests use. Game mode and network role live in
 * shared singletons, so the tests that set them do so before making the enemy.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/enemies/enemy_brain_fixture.h"

namespace braintest {
namespace {

// One announcement: change is false for a target found and true for a target changed, and the two
// ids are those the event carried.
struct Sent {
  bool change;
  eng::NetworkInstanceId role;
  int enemy;
};

class Search : public Hunt {
 protected:
  Search() {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::net_enemy_FindPlayerED,
                    [this](eng::NetworkInstanceId r, int e) { sent.push_back({false, r, e}); });
    hub.AddListener(ev::net_enemy_ChangeTarget,
                    [this](eng::NetworkInstanceId r, int e) { sent.push_back({true, r, e}); });
  }
  fighttest::SpyRole& Role(const eng::Vector3& at, unsigned id) {
    fighttest::SpyRole& role = Player(at, "C1000" + std::to_string(id));
    // The id must be set before the next line uses it as the key of the role table.
    role._netId = eng::NetworkInstanceId{id};
    FightingNetworking::Instance().allRoleDic[role._netId] = &role.object();
    return role;
  }
  static void Mode(GameMode mode) { DataCenter::Instance().m_GameArgs.Mode = mode; }
  std::vector<Sent> sent;
};

TEST_F(Search, TheRadiusIsTheRowsOnlyInSurvival) {
  struct Case {
    GameMode mode;
    float distance;
    bool found;
  };
  // Survival finds at 15 and not at 25, so its radius lies between them, while the film still
  // finds at 500.
  for (const Case c : {Case{GameMode::Survival, 15, true}, Case{GameMode::Survival, 25, false},
                       Case{GameMode::Wifi_Survival, 25, false}, Case{GameMode::Film, 500, true}}) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " at " << c.distance);
    Mode(c.mode);
    Brain& brain = Enemy({0, 0, 0});
    fighttest::SpyRole& role = Player({c.distance, 1, 0});
    Steps(1);
    EXPECT_EQ(brain.FindPlayer(nullptr), c.found);
    EXPECT_EQ(brain.roleTarget.get(), c.found ? &role.object() : nullptr);
    // Both are removed so that the next case's search cannot meet this case's player.
    eng::Destroy(brain.object());
    eng::Destroy(role.object());
    Steps(1);
  }
}

TEST_F(Search, TheNearestPlayerWinsAndTheOldestOfEquals) {
  Brain& brain = Enemy({0, 0, 0});
  // Made first but farther off, this player shows that age alone does not win. The next two are
  // equally far, about 5.1 with the height counted, so the earlier of them is taken.
  Player({8, 1, 0}, "far");
  fighttest::SpyRole& first = Player({0, 1, 5}, "first");
  Player({5, 1, 0}, "second");
  Steps(1);
  ASSERT_TRUE(brain.FindPlayer(nullptr));
  EXPECT_EQ(brain.roleTarget.get(), &first.object());
  EXPECT_TRUE(brain.enemyNav->enabled());
  EXPECT_FALSE(brain.enemyNav->isStopped);
}

TEST_F(Search, ANearestColliderThatIsNoPlayerLeavesTheEnemyWithoutTarget) {
  Brain& brain = Enemy({0, 0, 0});
  Player({10, 1, 0});
  fighttest::SpyRole& decoy = Player({3, 1, 0}, "decoy");
  decoy.object().SetTag("T_Collider");
  Steps(1);
  // True means only that the search hit something. The decoy at 3 ends the search, and the real
  // player at 10 is not tried in its place.
  EXPECT_TRUE(brain.FindPlayer(nullptr));
  EXPECT_FALSE(brain.roleTarget);
}

TEST_F(Search, DefenceTakesTheGivenPlayerWithoutSearching) {
  Mode(GameMode::Defense);
  Brain& brain = Enemy({0, 0, 0});
  // At 5000, ten times the distance used for the film, the player is taken because it was handed
  // over.
  fighttest::SpyRole& role = Player({5000, 1, 0});
  EXPECT_TRUE(brain.FindPlayer(&role.object()));
  EXPECT_EQ(brain.roleTarget.get(), &role.object());
}

TEST_F(Search, ALoneEnemyFindsAPlayerOnEveryFifteenthFrame) {
  Brain& brain = Enemy({0, 0, 0});
  fighttest::SpyRole& role = Player({10, 1, 0});
  // No search is called by hand; the enemy's own steps must run it. Any fifteen frames in a row
  // hold exactly one multiple of fifteen, so the starting frame does not matter.
  Steps(15);
  EXPECT_EQ(brain.roleTarget.get(), &role.object());
}

// The target is dropped at tracking distance, outside the film and the
// defence modes; a dropped target leaves the enemy with full health.
TEST_F(Search, TheTargetIsTooFarFromTrackingDistanceOn) {
  struct Case {
    GameMode mode;
    float distance;
    bool kept;
  };
  // The limit itself drops the target: 25 is too far, 24.9 is not.
  for (const Case c : {Case{GameMode::Survival, 25, false}, Case{GameMode::Survival, 24.9f, true},
                       Case{GameMode::Wifi_Survival, 25, false}, Case{GameMode::Film, 25, true},
                       Case{GameMode::Defense, 40, true}, Case{GameMode::Wifi_Defense, 40, true}}) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " at " << c.distance);
    Mode(c.mode);
    Brain& brain = Enemy({0, 0, 0});
    fighttest::SpyRole& role = Player({c.distance, 0, 0});
    // Handing the target over skips the search, whose radius would rule out a player at 25 or 40.
    brain.FindPlayerED(role.object());
    // A health of 10 makes the refill to 100 visible when the target is dropped.
    brain.enemyBase->currectHp = 10;
    Steps(1);
    EXPECT_EQ(brain.roleTarget.get(), c.kept ? &role.object() : nullptr);
    EXPECT_EQ(brain.enemyBase->currectHp, c.kept ? 10 : 100);
    if (c.kept) {
      EXPECT_FLOAT_EQ(brain.dic, c.distance);
      EXPECT_GT(brain.Attacktime, 0);
    } else {
      EXPECT_EQ(brain.GetCurrectType(), StateTypeEnum::EI);
      EXPECT_FALSE(brain.myAnim->enabled());
    }
    eng::Destroy(brain.object());
    eng::Destroy(role.object());
    Steps(1);
  }
}

TEST_F(Search, RangeAndAngleCountTheirExactLimitsIn) {
  row.AttackAngle = 90;
  struct Case {
    eng::Vector3 at;
    bool inRange, facing;
  };
  // With an angle of 90 and the enemy facing +z, (2, 0, 0) sits on both limits and passes. (2, 0,
  // -0.1) is about 2.002 away and 93 degrees off, so it fails both.
  for (const Case c : {Case{{2, 0, 0}, true, true}, Case{{2, 0, -0.1f}, false, false}, Case{{0, 0, 2}, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z);
    Brain& brain = Enemy({0, 0, 0});
    fighttest::SpyRole& role = Player(c.at);
    brain.roleTarget = &role.object();
    // No step runs before the checks, so the distance has to be filled in by hand.
    brain.dic = eng::Distance(c.at, {0, 0, 0});
    // Range is asked before angle because AttackAngle also changes the agent and the state.
    EXPECT_EQ(brain.InAttackRange(), c.inRange);
    EXPECT_EQ(brain.AttackAngle(), c.facing);
    // Facing stops the agent; otherwise the enemy turns and chases.
    EXPECT_EQ(brain.enemyNav->enabled(), !c.facing);
    if (!c.facing) {
      EXPECT_EQ(brain.GetCurrectType(), StateTypeEnum::EM);
    }
    eng::Destroy(brain.object());
    eng::Destroy(role.object());
    Steps(1);
  }
}

TEST_F(Search, AnAlarmMovesOnlyAnEnemyWithoutTarget) {
  Brain& brain = Enemy({0, 0, 0});
  eng::Object& crate = engine.CreateObject("crate");
  crate.transform().SetPosition({10, 0, 10});
  brain.ListenToPlayer(crate.transform());
  EXPECT_EQ(brain.GetCurrectType(), StateTypeEnum::EM);
  EXPECT_EQ(brain.enemyNav->destination(), eng::Vector3(10, 0, 10));
  EXPECT_FLOAT_EQ(brain.enemyNav->stoppingDistance, 1);
  // Stopping first gives the second alarm a clean start: had it moved the enemy, the state would
  // be EM again and not EI.
  brain.MoveStop();
  EXPECT_FALSE(brain.enemyNav->enabled());
  fighttest::SpyRole& role = Player({40, 0, 0});
  brain.roleTarget = &role.object();
  brain.ListenToPlayer(crate.transform());
  EXPECT_EQ(brain.GetCurrectType(), StateTypeEnum::EI);
}

// The host mirrors every target it takes; re-targeting comes at once on the
// first step with a target, then every 3 to 9 s or at once when the target
// is down.
TEST_F(Search, TheHostRetargetsOnItsClockAndTellsTheClients) {
  Network(true, true);
  Brain& brain = Enemy({0, 0, 0});
  brain.enemyBase->_netId = 42;
  fighttest::SpyRole& a = Role({10, 0, 0}, 1);
  fighttest::SpyRole& b = Role({12, 0, 0}, 2);
  // The farther player is given on purpose, so that the first step finds the nearer one at 10 and
  // has a change to announce.
  brain.FindPlayerED(b.object());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].change);
  EXPECT_EQ(sent[0].role, b._netId);
  EXPECT_EQ(sent[0].enemy, 42);
  Steps(1);
  EXPECT_EQ(brain.roleTarget.get(), &a.object());
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(sent[1].change);
  EXPECT_EQ(sent[1].role, a._netId);
  const int wait = brain.NetAgainFindTime;
  EXPECT_GE(wait, 3);
  EXPECT_LE(wait, 9);
  b.object().transform().SetPosition({5, 0, 0});
  // The wait is in seconds at 50 steps each. A wait of 3 gives 148 steps in which the nearer b
  // must be ignored, and the next 4 carry the clock past 150.
  Steps(wait * 50 - 2);
  EXPECT_EQ(brain.roleTarget.get(), &a.object());
  Steps(4);
  EXPECT_EQ(brain.roleTarget.get(), &b.object());
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2].role, b._netId);
  // A downed target forces a search; the downed role is passed over.
  b.netDie = true;
  // One step is far less than the shortest wait, and b is still the nearer at 5 against 10, so
  // both the early search and the passing over of b show here.
  Steps(1);
  EXPECT_EQ(brain.roleTarget.get(), &a.object());
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3].role, a._netId);
}

// A target taken by the search counts as told, so a change back to the
// role the clients heard of before still reaches them.
TEST_F(Search, AChangeBackToAnEarlierTargetReachesTheClients) {
  Network(true, true);
  Brain& brain = Enemy({0, 0, 0});
  fighttest::SpyRole& a = Role({10, 0, 0}, 1);
  fighttest::SpyRole& b = Role({12, 0, 0}, 2);
  // Set directly, so no announcement goes out for b before the first step.
  brain.roleTarget = &b.object();
  Steps(1);  // re-targets to a
  brain.FindPlayerED(b.object());
  a.object().transform().SetPosition({3, 0, 0});
  // A wait of 0 against 1 already elapsed makes the next step re-target without running out the
  // clock.
  brain.NetAgainFindTime = 0;
  brain.NetAgainFindTimeTotal = 1;
  Steps(1);
  EXPECT_EQ(brain.roleTarget.get(), &a.object());
  ASSERT_FALSE(sent.empty());
  // The first step already announced a change to a. Comparing only with that change would swallow
  // this one, although b was announced in between.
  EXPECT_TRUE(sent.back().change);
  EXPECT_EQ(sent.back().role, a._netId);
}

TEST_F(Search, AClientTakesTheTargetsItIsSent) {
  Network(true, false);
  Brain& brain = Enemy({0, 0, 0});
  fighttest::SpyRole& a = Role({10, 0, 0}, 1);
  fighttest::SpyRole& b = Role({12, 0, 0}, 2);
  brain.NetFindPlayerED(a.object());
  EXPECT_EQ(brain.roleTarget.get(), &a.object());
  brain.NetGetAgainFindRole(b.object());
  // Over 60 steps the client keeps b at 12 although a is nearer at 10, so it does not re-target by
  // itself, and it announces nothing.
  Steps(60);
  EXPECT_EQ(brain.roleTarget.get(), &b.object());
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace braintest
