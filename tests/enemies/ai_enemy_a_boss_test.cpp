#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/enemies/ai_enemy_a_fixture.h"

namespace enemyatest {
namespace {

// The teleporting boss "50010" at the origin with two destination and two
// flash effects, tracking its target anywhere.
class TeleportBoss : public KindA {
 protected:
  TeleportBoss() {
    row.Name = "50010";
    row.eType = MonsterType::Boss;
    row.TrackDis = 1000;
    row.Power = 7;
    row.MoveSpeed = 0;  // it stays where it stands unless it jumps
  }

  ChaseSpy& Boss(const eng::Vector3& at = {0, 0, 0}) {
    ChaseSpy& a = A(at);
    for (int i = 0; i < 2; ++i) {
      a.chuansongEffectA.emplace_back(&Piece(a.object(), "A" + std::to_string(i)));
      a.chuansongEffectB.emplace_back(&Piece(a.object(), "B" + std::to_string(i)));
    }
    return a;
  }

  static bool Shown(const std::vector<eng::Ref<eng::Object>>& list) {
    for (const eng::Ref<eng::Object>& o : list) {
      if (!o->activeSelf()) return false;
    }
    return !list.empty();
  }
};

// The boss jumps only after a target more than 100 m away for chuansongTime
// seconds that has moved more than 10 m from the spot recorded for it, and
// it lands on that recorded spot, not on the target.
TEST_F(TeleportBoss, ItJumpsAlongTheTrailOfAFarTarget) {
  struct Case {
    eng::Vector3 recorded, moved;
    bool jumps;
    std::size_t effects;  // of each kind on the template
  };
  for (const Case c : {Case{{80, 0, 0}, {80, 0, 40}, false, 2}, Case{{150, 0, 0}, {150, 0, 5}, false, 2},
                       Case{{150, 0, 0}, {150, 0, 20}, true, 2}, Case{{150, 0, 0}, {150, 0, 20}, true, 1}}) {
    SCOPED_TRACE(testing::Message() << "moved to z " << c.moved.z << ", effects " << c.effects);
    ChaseSpy& a = Boss();
    a.chuansongEffectA.resize(c.effects);
    a.chuansongEffectB.resize(c.effects);
    fighttest::SpyRole& player = Player(c.recorded);
    a.roleTarget = &player.object();
    eng::LogCapture log;
    Steps(1);
    EXPECT_LT(eng::Distance(a.chuansongPos, c.recorded), 1e-4f);
    player.transform().SetPosition(c.moved);
    RunSeconds(0.9f);
    EXPECT_FALSE(a.isChuansongIng);
    RunSeconds(0.2f);
    EXPECT_EQ(a.isChuansongIng, c.jumps);
    if (c.jumps) {
      EXPECT_TRUE(Shown(a.chuansongEffectA));
      EXPECT_TRUE(Shown(a.chuansongEffectB));
      EXPECT_EQ(a.chuansongEffectA[0]->transform().parent(), nullptr);
      EXPECT_LT(eng::Distance(a.chuansongEffectA[0]->transform().position(), c.recorded), 1e-4f);
      EXPECT_EQ(log.Count("chuansongEffectA"), c.effects < 2 ? 1u : 0u);
    }
    RunSeconds(1.3f);
    EXPECT_FALSE(a.isChuansongIng);
    EXPECT_LT(eng::Distance(a.transform().position(), c.jumps ? c.recorded : eng::vec3::zero), 0.5f);
    RunSeconds(5);
    EXPECT_FALSE(a.chuansongEffectA[0]->activeSelf());
    EXPECT_FALSE(a.chuansongEffectB[0]->activeSelf());
    eng::Destroy(a.object());
    eng::Destroy(player.object());
    for (const auto& o : a.chuansongEffectA) eng::Destroy(*o);
    Steps(1);
  }
}

// A jump cut short by the pool does not hold the boss still in its next
// life.
TEST_F(TeleportBoss, AJumpCutShortByThePoolIsForgotten) {
  ChaseSpy& a = Boss();
  fighttest::SpyRole& player = Player({150, 0, 0});
  a.roleTarget = &player.object();
  Steps(1);
  player.transform().SetPosition({150, 0, 20});
  RunSeconds(1.2f);
  ASSERT_TRUE(a.isChuansongIng);
  a.object().SetActive(false);
  a.object().SetActive(true);
  EXPECT_FALSE(a.isChuansongIng);
}

// Within 7.5 m the boss only strikes in melee (variant 0); farther away it
// never does.
TEST_F(TeleportBoss, ItChoosesMeleeOnlyUpClose) {
  row.AttackRange = 20;
  row.AttackAngle = 60;
  row.AttackTypeNumber = 3;
  struct Case {
    float distance;
    bool melee;
  };
  for (const Case c : {Case{5, true}, Case{7.5f, true}, Case{10, false}}) {
    SCOPED_TRACE(c.distance);
    ChaseSpy& a = Boss({10, 0, 10});
    a.enemyskills.resize(3);
    fighttest::SpyRole& player = Player({10, 0, 10 + c.distance});
    a.roleTarget = &player.object();
    int melee = 0, ranged = 0;
    for (int i = 0; i < 40; ++i) {
      a.Attacktime = 10;
      Steps(1);
      melee += a.myAnim->GetBool("Attack");
      ranged += a.myAnim->GetBool("Attack1") + a.myAnim->GetBool("Attack2");
      for (const char* t : {"Attack", "Attack1", "Attack2"}) a.myAnim->ResetTrigger(t);
    }
    EXPECT_EQ(melee, c.melee ? 40 : 0);
    EXPECT_EQ(ranged, c.melee ? 0 : 40);
    eng::Destroy(a.object());
    eng::Destroy(player.object());
    Steps(1);
  }
}

// Spikes, three of them 0.6 s apart: each marker appears under the target,
// its spike strikes that spot 0.8 s later, and "IsJinCi" turns false 1 s
// after the last marker's wait. A player who left the first marked spot is
// not hit by its spike; the boss's death ends the sequence early.
TEST_F(TeleportBoss, SpikesStrikeWhereTheTargetStoodWhenMarked) {
  struct Case {
    float dieAt;  // 0: lives
  };
  for (const Case c : {Case{0}, Case{0.7f}}) {
    SCOPED_TRACE(c.dieAt);
    ChaseSpy& a = Boss({10, 0, 10});
    std::vector<eng::Object*> markers, spikes;
    for (int i = 0; i < 3; ++i) {
      markers.push_back(&Piece(a.object(), "Mark" + std::to_string(i)));
      spikes.push_back(&Piece(a.object(), "Spike" + std::to_string(i)));
      a.EffectJinCiUI_50001.emplace_back(markers.back());
      a.EffectJinCi_50001.emplace_back(spikes.back());
    }
    a.enemyskills = {EnemySkillArgs{}, EnemySkillArgs{}, Skill(a.transform(), 1, 2.5f)};
    fighttest::SpyRole& player = Player({10, 0, 20});
    a.roleTarget = &player.object();
    a.Attack3_50010();
    std::vector<float> markedAt(3, -1), struckAt(3, -1);
    float jinCiOff = -1;
    for (int frame = 0; frame <= 200; ++frame) {
      const float t = static_cast<float>(frame) * fighttest::kStep;
      for (std::size_t i = 0; i < 3; ++i) {
        if (markedAt[i] < 0 && markers[i]->activeSelf()) markedAt[i] = t;
        if (struckAt[i] < 0 && spikes[i]->activeSelf()) struckAt[i] = t;
      }
      if (jinCiOff < 0 && !a.myAnim->GetBool("IsJinCi")) jinCiOff = t;
      if (frame == 15) player.transform().SetPosition({14, 0, 20});
      if (c.dieAt > 0 && frame == static_cast<int>(c.dieAt / fighttest::kStep)) a.Dead();
      Steps(1);
    }
    const std::vector<float> marks = c.dieAt > 0 ? std::vector<float>{0, 0.6f, -1} : std::vector<float>{0, 0.6f, 1.2f};
    const std::vector<float> strikes = c.dieAt > 0 ? std::vector<float>{-1, -1, -1} : std::vector<float>{0.8f, 1.4f, 2.0f};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(markedAt[i], marks[i], 0.05f) << "marker " << i;
      EXPECT_NEAR(struckAt[i], strikes[i], 0.05f) << "spike " << i;
    }
    EXPECT_NEAR(jinCiOff, c.dieAt > 0 ? 1.2f : 2.8f, 0.05f);
    if (c.dieAt > 0) {
      EXPECT_TRUE(player.hits.empty());
      for (eng::Object* m : markers) {
        EXPECT_EQ(m->transform().parent(), &a.transform());
        EXPECT_FALSE(m->activeSelf());
      }
    } else {
      ASSERT_EQ(player.hits.size(), 2u);  // the second and third spikes
      EXPECT_EQ(player.hits[0].damage, 17);
      EXPECT_LT(eng::Distance(spikes[1]->transform().position(), {14, 0, 20}), 1e-4f);
    }
    eng::Destroy(a.object());
    eng::Destroy(player.object());
    for (eng::Object* s : spikes) eng::Destroy(*s);
    Steps(1);
  }
}

// Venom: two balls lobbed from the boss; the first lands on its point, the
// second near its own; each splash hurts the first player in reach
// (1.5 x 7 = 10) and hides 2.5 s later; the carriers come home.
class Venom : public TeleportBoss {
 protected:
  struct Pieces {
    std::vector<eng::Object*> carriers, balls, splashes;
  };
  Pieces Arm(ChaseSpy& a, const std::vector<eng::Vector3>& ends) {
    Pieces p;
    eng::Object& home = Piece(a.object(), "Home", true);
    home.transform().SetLocalPosition({0, 2, 0});
    a.startPos = &home.transform();
    for (std::size_t i = 0; i < ends.size(); ++i) {
      const std::string n = std::to_string(i);
      eng::Object& carrier = Piece(a.object(), "Carrier" + n);
      carrier.transform().SetLocalPosition({0, 2, 0});
      p.carriers.push_back(&carrier);
      p.balls.push_back(&Piece(carrier, "Ball" + n));
      p.splashes.push_back(&Piece(a.object(), "Splash" + n));
      eng::Object& end = engine.CreateObject("End" + n);
      end.transform().SetPosition(ends[i]);
      a.EffectDuYe01Pos_50001.emplace_back(&carrier);
      a.EffectDuYe01_50001.emplace_back(p.balls.back());
      a.EffectDuYe02_50001.emplace_back(p.splashes.back());
      a.EffectDuYeEndPos.emplace_back(&end.transform());
      a.timeOrSpeed.push_back(1);
    }
    a.enemyskills = {EnemySkillArgs{}, Skill(a.transform(), 1.5f, 1.5f, "splash")};
    return p;
  }
};

TEST_F(Venom, BallsArcToTheirPointsAndSplash) {
  ChaseSpy& a = Boss({10, 0, 10});
  const Pieces p = Arm(a, {{10, 0, 20}, {30, 0, 20}});
  fighttest::SpyRole& player = Player({10, 0, 20});
  fighttest::SpyRole& aside = Player({30, 0, 30});
  a.Attack2_50010(0);
  EXPECT_TRUE(player.hits.empty());  // no target, no venom
  EXPECT_FALSE(p.carriers[0]->activeSelf());
  a.roleTarget = &player.object();
  a.Attack2_50010(0);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(p.carriers[i]->transform().parent(), nullptr);
    EXPECT_TRUE(p.carriers[i]->activeSelf());
    EXPECT_TRUE(p.balls[i]->activeSelf());
    EXPECT_FALSE(p.splashes[i]->activeSelf());
  }
  RunSeconds(0.42f);
  EXPECT_NEAR(p.balls[0]->transform().position().y, 3, 0.05f);  // top of the arc
  RunSeconds(0.62f);
  EXPECT_LT(eng::Distance(p.splashes[0]->transform().position(), {10, 0, 20}), 1e-4f);
  const eng::Vector3 second = p.splashes[1]->transform().position();
  EXPECT_LE(std::abs(second.x - 30), 2.0001f);
  EXPECT_LE(std::abs(second.z - 20), 3.0001f);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(p.splashes[i]->activeSelf());
    EXPECT_FALSE(p.carriers[i]->activeSelf());
    EXPECT_EQ(p.carriers[i]->transform().parent(), &a.transform());
    EXPECT_LT(eng::Distance(p.carriers[i]->transform().position(), a.startPos->position()), 1e-4f);
    EXPECT_EQ(p.balls[i]->transform().localPosition(), eng::vec3::zero);
  }
  ASSERT_EQ(player.hits.size(), 1u);
  EXPECT_EQ(player.hits[0].damage, 10);
  EXPECT_TRUE(aside.hits.empty());
  EXPECT_EQ(sounds.size(), 2u);
  RunSeconds(2.6f);
  EXPECT_FALSE(p.splashes[0]->activeSelf());
  EXPECT_FALSE(p.splashes[1]->activeSelf());
}

// Lists that do not match each other skip the venom with an error naming
// the list; nothing is thrown and nobody is hurt.
TEST_F(Venom, MismatchedListsSkipTheVenom) {
  struct Case {
    const char* field;
  };
  for (const Case c : {Case{"EffectDuYe01_50001"}, Case{"EffectDuYe02_50001"}, Case{"EffectDuYeEndPos"},
                       Case{"timeOrSpeed"}}) {
    SCOPED_TRACE(c.field);
    ChaseSpy& a = Boss({10, 0, 10});
    const Pieces p = Arm(a, {{10, 0, 20}, {30, 0, 20}});
    const std::string field = c.field;
    if (field == "EffectDuYe01_50001") a.EffectDuYe01_50001.pop_back();
    if (field == "EffectDuYe02_50001") a.EffectDuYe02_50001.pop_back();
    if (field == "EffectDuYeEndPos") a.EffectDuYeEndPos.pop_back();
    if (field == "timeOrSpeed") a.timeOrSpeed.pop_back();
    fighttest::SpyRole& player = Player({10, 0, 20});
    a.roleTarget = &player.object();
    eng::LogCapture log;
    a.Attack2_50010(0);
    EXPECT_EQ(log.Count(c.field), 1u);
    RunSeconds(1.2f);
    EXPECT_FALSE(p.carriers[0]->activeSelf());
    EXPECT_TRUE(player.hits.empty());
    eng::Destroy(a.object());
    eng::Destroy(player.object());
    Steps(1);
  }
}

TEST_F(TeleportBoss, MismatchedSpikeListsSkipTheSpikes) {
  ChaseSpy& a = Boss({10, 0, 10});
  a.EffectJinCiUI_50001.emplace_back(&Piece(a.object(), "Mark"));
  fighttest::SpyRole& player = Player({10, 0, 20});
  a.roleTarget = &player.object();
  eng::LogCapture log;
  a.Attack3_50010();
  EXPECT_EQ(log.Count("EffectJinCiUI_50001"), 1u);
  EXPECT_FALSE(a.myAnim->GetBool("IsJinCi"));
  EXPECT_FALSE(a.EffectJinCiUI_50001[0]->activeSelf());
}

}  // namespace
}  // namespace enemyatest
