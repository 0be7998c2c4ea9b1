#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/ai_enemy_c.h"
#include "enemies/ai_enemy_e.h"
#include "engine/base/log.h"
#include "tests/enemies/ranged_enemy_fixture.h"

namespace lobtest {
namespace {

// A lobber at the origin facing +z, with `slots` ball slots: carriers under
// the enemy at its home 1 m up, each holding its ball; splashes beside it.
class Lobber : public rangedtest::RangedHunt {
 protected:
  AI_Enemy_C& Thrower(int slots = 1, float flight = 2) {
    AI_Enemy_C& c = Spawn<AI_Enemy_C>({0, 0, 0});
    c.startPos = &Look(c, "Home", {0, 1, 0}).transform();
    for (int i = 0; i < slots; ++i) {
      const std::string n = std::to_string(i);
      eng::Object& carrier = Look(c, "Carrier" + n, {0, 1, 0});
      eng::Object& ball = engine.CreateObject("Ball" + n);
      ball.transform().SetParent(&carrier.transform(), false);
      c.effectAPos.emplace_back(&carrier);
      c.effectA.emplace_back(&ball);
      c.effectB.emplace_back(&Look(c, "Splash" + n, {0, 0, 1}));
    }
    c.readyEffect = &Look(c, "Ready");
    c.enemyskills = {Skill(1.5f)};
    c.timeOrSpeed = flight;
    c.isCurve = true;
    c.InitController(row);
    // The throws are called by hand: the decision step stays out of the way.
    c.isStart = false;
    return c;
  }
  static eng::Object& Ball(AI_Enemy_C& c, int k) { return *c.effectA[k]; }
  static eng::Object& Carrier(AI_Enemy_C& c, int k) { return *c.effectAPos[k]; }
  static eng::Object& Splash(AI_Enemy_C& c, int k) { return *c.effectB[k]; }
};

TEST_F(Lobber, ASpawnHidesTheLooksAndFreezesTheBody) {
  AI_Enemy_C& c = Thrower(2);
  EXPECT_FALSE(c.readyEffect->activeSelf());
  for (int k : {0, 1}) {
    EXPECT_FALSE(Carrier(c, k).activeSelf());
    EXPECT_FALSE(Splash(c, k).activeSelf());
  }
  EXPECT_FALSE(c.myAnim->enabled());
  EXPECT_FLOAT_EQ(c.enemyNav->stoppingDistance, row.AttackRange);
  EXPECT_FLOAT_EQ(c.enemyNav->angularSpeed, row.AngleSpeed);
  EXPECT_FLOAT_EQ(c.angleSpeed, row.AngleSpeed * 0.01f);
  c.effectIndex = 1;
  c.InitController(row);
  EXPECT_EQ(c.effectIndex, 0);
}

// The ball rises to a world height of 3 in the first 40 % of the flight and
// falls towards -1 in the rest, while its carrier crosses to where the
// target stood; then the carrier goes home hidden, the ball sits on it
// again and the splash shows at the landing point.
TEST_F(Lobber, TheBallArcsOntoTheLandingPoint) {
  AI_Enemy_C& c = Thrower();
  fighttest::SpyRole& target = Player({6, 1, 0});
  c.roleTarget = &target.object();
  c.Attack(0);
  EXPECT_TRUE(Carrier(c, 0).activeSelf());
  EXPECT_EQ(Carrier(c, 0).transform().parent(), nullptr);
  EXPECT_FALSE(Splash(c, 0).activeSelf());
  EXPECT_NEAR(eng::Distance(Splash(c, 0).transform().position(), {6, 1, 0}), 0, 1e-4f);
  RunSeconds(0.78f);
  EXPECT_LT(Ball(c, 0).transform().position().y, 3);
  Steps(1);  // 0.8 s
  EXPECT_FLOAT_EQ(Ball(c, 0).transform().position().y, 3);
  RunSeconds(1.18f);  // 1.98 s
  EXPECT_NEAR(Ball(c, 0).transform().position().y, -1, 0.01f);
  EXPECT_TRUE(Carrier(c, 0).activeSelf());
  EXPECT_GT(Carrier(c, 0).transform().position().x, 5.8f);
  // 2 s: a hundred steps of 0.02f add up to a hair less, hence one more.
  Steps(2);
  EXPECT_FALSE(Carrier(c, 0).activeSelf());
  EXPECT_EQ(Carrier(c, 0).transform().parent(), &c.transform());
  EXPECT_NEAR(eng::Distance(Carrier(c, 0).transform().position(), c.startPos->position()), 0, 1e-4f);
  EXPECT_NEAR(eng::Distance(Ball(c, 0).transform().localPosition(), {0, 0, 0}), 0, 1e-5f);
  EXPECT_TRUE(Splash(c, 0).activeSelf());
  ASSERT_EQ(target.hits.size(), 1u);
  EXPECT_EQ(target.hits[0].damage, 17);
  EXPECT_EQ(target.hits[0].enemyName, "30001");
  EXPECT_EQ(target.hits[0].hitEffect, 3);
  EXPECT_EQ(target.hits[0].attackType, 4);
  EXPECT_EQ(shakes, 0);
  RunSeconds(1);
  EXPECT_NEAR(eng::Distance(Ball(c, 0).transform().localPosition(), {0, 0, 0}), 0, 1e-5f);
}

// The landing point is where the target stood when the throw began; the
// splash hurts at most one player, with the first attack's record whatever
// the variant, and plays that record's burst sound at the splash.
TEST_F(Lobber, TheSplashHurtsTheFirstPlayerStillOnTheLandingPoint) {
  struct Case {
    const char* what;
    eng::Vector3 playersMove;
    bool hurt;
  };
  for (const Case k : {Case{"they stay", {0, 0, 0}, true}, Case{"they run off", {0, 0, 4}, false}}) {
    SCOPED_TRACE(k.what);
    AI_Enemy_C& c = Thrower();
    c.enemyskills.push_back(Skill(9));
    c.enemyskills[0].boomAudio = "splash";
    fighttest::SpyRole& target = Player({6, 1, 0}, "target");
    fighttest::SpyRole& beside = Player({6, 1, 1}, "beside");
    c.roleTarget = &target.object();
    c.Attack(1);
    RunSeconds(1);
    for (fighttest::SpyRole* p : {&target, &beside}) {
      p->transform().SetPosition(p->transform().position() + k.playersMove);
    }
    RunSeconds(1.1f);
    EXPECT_EQ(target.hits.size() + beside.hits.size(), k.hurt ? 1u : 0u);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "splash");
    EXPECT_NEAR(eng::Distance(sounds[0].at, {6, 1, 0}), 0, 1e-4f);
    sounds.clear();
    Remove({&c.object(), &target.object(), &beside.object()});
  }
}

TEST_F(Lobber, ThrowsNothingWithoutCurveOrTarget) {
  AI_Enemy_C& c = Thrower();
  fighttest::SpyRole& target = Player({6, 1, 0});
  c.Attack(0);
  c.isCurve = false;
  c.roleTarget = &target.object();
  c.Attack(0);
  RunSeconds(3);
  EXPECT_FALSE(Carrier(c, 0).activeSelf());
  EXPECT_FALSE(Splash(c, 0).activeSelf());
  EXPECT_EQ(Carrier(c, 0).transform().parent(), &c.transform());
  EXPECT_TRUE(target.hits.empty());
}

// The slot advances only when a ball lands, so a second throw before that
// takes the same carrier, ball and splash: the ball flies on to the new
// spot and bursts once, there; the next slot stays untouched.
TEST_F(Lobber, ASecondThrowBeforeTheLandingTakesTheSameSlot) {
  AI_Enemy_C& c = Thrower(2);
  fighttest::SpyRole& first = Player({6, 1, 0}, "first");
  fighttest::SpyRole& second = Player({-6, 1, 0}, "second");
  c.roleTarget = &first.object();
  c.Attack(0);
  RunSeconds(1);
  c.roleTarget = &second.object();
  c.Attack(0);
  EXPECT_NEAR(eng::Distance(Splash(c, 0).transform().position(), {-6, 1, 0}), 0, 1e-4f);
  EXPECT_FALSE(Carrier(c, 1).activeSelf());
  EXPECT_EQ(c.effectIndex, 0);
  RunSeconds(1.5f);  // the first flight's time is up: it was taken over
  EXPECT_TRUE(Carrier(c, 0).activeSelf());
  EXPECT_TRUE(first.hits.empty());
  RunSeconds(1);
  EXPECT_EQ(c.effectIndex, 1);
  EXPECT_EQ(second.hits.size(), 1u);
  EXPECT_FALSE(Splash(c, 1).activeSelf());
  RunSeconds(2);
  EXPECT_EQ(c.effectIndex, 1);
  EXPECT_TRUE(first.hits.empty());
}

TEST_F(Lobber, TheSlotsTakeTurns) {
  AI_Enemy_C& c = Thrower(2, 0.5f);
  fighttest::SpyRole& target = Player({6, 1, 0});
  c.roleTarget = &target.object();
  std::vector<int> slots;
  for (int i = 0; i < 3; ++i) {
    c.Attack(0);
    slots.push_back(c.effectIndex);
    RunSeconds(0.6f);
  }
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(c.effectIndex, 1);
  EXPECT_TRUE(Splash(c, 0).activeSelf());
  EXPECT_TRUE(Splash(c, 1).activeSelf());
  EXPECT_EQ(target.hits.size(), 3u);
}

// Lists that do not make whole slots: one error naming the enemy and the
// list, however often it throws, and nothing flies.
TEST_F(Lobber, BrokenSlotListsAreOneErrorAndNoThrow) {
  struct Case {
    const char* field;
    void (*breakIt)(AI_Enemy_C&);
  };
  const Case cases[] = {
      {"effectA", [](AI_Enemy_C& c) { c.effectA.clear(); }},
      {"effectAPos", [](AI_Enemy_C& c) { c.effectAPos.pop_back(); }},
      {"effectB", [](AI_Enemy_C& c) { c.effectB.pop_back(); }},
      {"effectB", [](AI_Enemy_C& c) { c.effectB[0] = nullptr; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.field);
    AI_Enemy_C& c = Thrower();
    fighttest::SpyRole& target = Player({6, 1, 0});
    c.roleTarget = &target.object();
    k.breakIt(c);
    eng::LogCapture log;
    c.Attack(0);
    c.Attack(0);
    RunSeconds(2.5f);
    ExpectOneError(log, c, k.field);
    EXPECT_TRUE(target.hits.empty());
    Remove({&c.object(), &target.object()});
  }
}

// On the host the death is told to the clients, then the base's removal
// runs; a client runs the removal when told.
TEST_F(Lobber, DeathTellsTheClientsAndTakesTheLooksBack) {
  std::vector<int> told;
  KvEventCenter::Instance().AddListener(ev::net_enemyC_Deading, [&told](int id) { told.push_back(id); });
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host ? "host" : "client");
    Network(true, host);
    told.clear();
    AI_Enemy_C& c = Thrower();
    c.enemyBase->_netId = 42;
    fighttest::SpyRole& target = Player({6, 1, 0});
    c.roleTarget = &target.object();
    c.Attack(0);
    RunSeconds(1);
    c.Dead();
    EXPECT_EQ(Carrier(c, 0).transform().parent(), &c.transform());
    EXPECT_EQ(Splash(c, 0).transform().parent(), &c.transform());
    int removed = 0;
    c.enemyBase->Dead.Add([&removed](MonsterArgs, eng::Ref<eng::Object>) { ++removed; });
    if (host) {
      c.isStart = true;
      Steps(1);  // the decision step starts the removal
    } else {
      c.NetDeading();
    }
    EXPECT_EQ(told, host ? std::vector<int>{42} : std::vector<int>{});
    EXPECT_EQ(removed, 1);
    RunSeconds(1.2f);
    EXPECT_EQ(target.hits.size(), 1u) << "a ball in flight still lands";
    Remove({&c.object(), &target.object()});
  }
}

// An enemy destroyed while its looks are out in the world (a ball in
// flight, a ground marker), as an expired one is, takes them along.
TEST_F(Lobber, ADestroyedEnemyTakesItsLooksOutInTheWorldAlong) {
  AI_Enemy_C& c = Thrower();
  AI_Enemy_E& e = Spawn<AI_Enemy_E>({10, 0, 0});
  e.effect1 = &Look(e, "Marker");
  e.effect1Boom = &Look(e, "Blast");
  e.enemyskills = {Skill(1)};
  e.isStart = false;
  fighttest::SpyRole& target = Player({6, 1, 0});
  c.roleTarget = &target.object();
  e.roleTarget = &target.object();
  c.Attack(0);
  e.Attack1(0);
  RunSeconds(0.5f);
  const std::vector<eng::Ref<eng::Object>> looks{c.effectAPos[0], c.effectB[0], e.effect1, e.effect1Boom};
  Remove({&c.object(), &e.object()});
  for (const eng::Ref<eng::Object>& look : looks) EXPECT_FALSE(look);
  RunSeconds(2);
  EXPECT_TRUE(target.hits.empty());
}

// While the target is in range but outside the attack angle and no attack
// plays, the facing test runs twice per step, so the enemy turns twice.
TEST_F(Lobber, LobberAndBlasterTurnTwicePerStepOutsideTheAngle) {
  AI_EnemyAbs& lobber = Spawn<AI_Enemy_C>({0, 0, 0});
  AI_EnemyAbs& blaster = Spawn<AI_Enemy_E>({10, 0, 0});
  for (AI_EnemyAbs* ai : {&lobber, &blaster}) {
    ai->roleTarget = &Player(ai->transform().position() + eng::Vector3{1.5f, 1, 0}).object();
    ai->Attacktime = 100;
  }
  Steps(1);
  for (AI_EnemyAbs* ai : {&lobber, &blaster}) {
    EXPECT_NEAR(ai->transform().eulerAngles().y, 2 * ai->angleSpeed, 1e-3f);
    EXPECT_EQ(ai->GetCurrectType(), StateTypeEnum::EM);
  }
}

// Out of range both chase the target's spot every step, and growl on every
// 150th frame while nearer than 16 m.
TEST_F(Lobber, OutOfRangeTheyChaseEveryStepAndGrowlNearby) {
  row.MoveSpeed = 0;  // they stay where the distance is set
  row.VoxAudioList = {"growl"};
  DataCenter::Instance().m_UserArgs.OptionSound = 1;  // an unknown sound is then logged
  struct Case {
    float distance;
    std::size_t growls;
  };
  for (const Case k : {Case{10, 1}, Case{20, 0}}) {
    SCOPED_TRACE(k.distance);
    struct Chase {
      AI_EnemyAbs* ai;
      fighttest::SpyRole* target;
    };
    std::vector<Chase> chases{{&Spawn<AI_Enemy_C>({0, 0, 0}), nullptr}, {&Spawn<AI_Enemy_E>({0, 0, 30}), nullptr}};
    for (Chase& c : chases) {
      c.target = &Player(c.ai->transform().position() + eng::Vector3{k.distance, 1, 0});
      c.ai->roleTarget = &c.target->object();
    }
    eng::LogCapture log;
    for (int frame = 0; frame < 150; ++frame) {
      for (const Chase& c : chases) {
        c.target->transform().SetPosition(c.target->transform().position() + eng::Vector3{0, 0, 0.01f});
      }
      Steps(1);
      for (const Chase& c : chases) {
        ASSERT_EQ(c.ai->GetCurrectType(), StateTypeEnum::EM);
        ASSERT_NEAR(eng::Distance(c.ai->enemyNav->destination(), c.target->transform().position()), 0, 1e-4f);
      }
    }
    EXPECT_EQ(log.Count("Audio not config growl"), 2 * k.growls);
    for (const Chase& c : chases) Remove({&c.ai->object(), &c.target->object()});
  }
}

// In range and facing with the cool-down run out: the lobber shows its
// wind-up and attacks; out of range it chases.
TEST_F(Lobber, FacingInRangeItWindsUpAndAttacks) {
  row.AttackTypeNumber = 1;
  row.AttackRate = 1;
  row.AttackRange = 4;
  AI_Enemy_C& c = Thrower();
  c.isStart = true;
  fighttest::SpyRole& target = Player({0, 1, 3});
  c.roleTarget = &target.object();
  c.Attacktime = 0.5f;
  c.isAttackMove = true;  // a lunge the last attack left on
  Steps(1);
  EXPECT_FALSE(c.isAttackMove);
  EXPECT_FALSE(c.readyEffect->activeSelf());
  EXPECT_EQ(c.GetCurrectType(), StateTypeEnum::EI);
  int steps = 1;
  for (; steps < 40 && !c.readyEffect->activeSelf(); ++steps) Steps(1);
  EXPECT_NEAR(steps, 26, 1) << "the cool-down runs out once past 1 s";
  EXPECT_EQ(c.GetCurrectType(), StateTypeEnum::EA);
  EXPECT_FLOAT_EQ(c.Attacktime, 0);
  target.transform().SetPosition({0, 1, 8});
  Steps(1);
  EXPECT_EQ(c.GetCurrectType(), StateTypeEnum::EM);
  EXPECT_TRUE(c.enemyNav->enabled());
}

}  // namespace
}  // namespace lobtest
