// The skill effects in flight: whom they hit, where they turn, when they
// close, and the companions that forward touches and open melee volumes.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/beeline_effect.h"
#include "effects/chain_effect.h"
#include "effects/monster_collider_attack.h"
#include "effects/parabola_effect.h"
#include "effects/scene_wall.h"
#include "effects/self_bomb_effect.h"
#include "effects/skill_eft_trigger_helper.h"
#include "effects/straight_bounce_effect.h"
#include "effects/sword_light_effect.h"
#include "engine/base/log.h"
#include "engine/physics/sphere_collider.h"
#include "tests/effects/skills_fixture.h"

namespace {

// Launches skill effects from hand-made records, without a caster, and steps the engine to see
// whom they hit, where they turn and when they close. A record from Flying() moves 0.2 units a
// step, so a sphere of radius 0.5 meets a 1-unit box centred 3 units away on step 10; many step
// counts here build on that. A hit closes in two stages: isOpend turns false at once, while the
// object stays active until its look's time is over. Loops that place targets or walls shift each
// case along x, because those of earlier cases stay in the scene.
class SkillsFlight : public skillstest::SkillsFixture {
 protected:
  SkillsFlight() {
    Effect("Bolt", "BeelineEffect");
    Effect("Bounce", "StraightBounceEffect");
    Effect("Chain", "ChainEffect");
    Effect("Arc", "ParabolaEffect");
    Effect("Bomb", "SelfBombEffect");
    Effect("Sword", "SwordLightEffect");
  }

  // A record flying along +z at 10 units a second from `attacker`.
  static std::shared_ptr<EftParams> Flying(const std::string& eftId, const KvCharacter& attacker, float flyTime = 10) {
    auto p = Params(eftId, attacker);
    p->flySpeed = 10;
    p->flyTime = flyTime;
    return p;
  }
};

TEST_F(SkillsFlight, ABeelineFliesStraightAndClosesOnceItsFlightTimeIsOver) {
  struct Case {
    float flyTime;
    int closeStep;
  };
  // The bolt moves even on the step that closes it: with no flight time it still covers 0.2 units,
  // and 0.05 s runs out on the third step, at 0.06 s and 0.6 units.
  const Case cases[] = {{0, 1}, {0.05f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flyTime);
    KvCharacter& self = Character("self", {0, 0, 0}, CampType::Justice);
    BeelineEffect& bolt = Launch<BeelineEffect>(Flying("Bolt", self, c.flyTime));
    EXPECT_TRUE(bolt.flyEft->activeSelf());
    EXPECT_FALSE(bolt.hitTargetEft->activeSelf());
    EXPECT_EQ(StepsUntilPooled(bolt, 10), c.closeStep);
    EXPECT_NEAR(bolt.transform().position().z, 0.2f * static_cast<float>(c.closeStep), 1e-4);
  }
  eng::LogCapture log;
  KvCharacter& self = Character("self", {0, 0, 0}, CampType::Justice);
  // Comparisons with NaN are false, so a check of the elapsed time would not end this flight. Open
  // has to refuse it itself, before any step.
  BeelineEffect& lost = Launch<BeelineEffect>(Flying("Bolt", self, std::nanf("")));
  EXPECT_FALSE(lost.object().activeSelf()) << "a flight time that is not a number would fly for ever";
  EXPECT_TRUE(log.Contains("BeelineEffect Bolt of skill S_Bolt", eng::LogLevel::Error));
}

TEST_F(SkillsFlight, AHitNeedsALivingCharacterOfAnotherCampUnlessTheAttackHitsAll) {
  struct Case {
    const char* what;
    SkillEftAtkType atkType;
    CampType targetCamp;
    int targetHp;
    bool knownAttacker;
    bool hit;
  };
  // An attack on all lifts the camp rule but not the need for a known attacker: Guid 999 belongs
  // to no character, so the last case passes through a living enemy.
  const Case cases[] = {
      {"an enemy", SkillEftAtkType::Enemy, CampType::Evil, 10, true, true},
      {"own camp", SkillEftAtkType::Enemy, CampType::Justice, 10, true, false},
      {"own camp, attack on all", SkillEftAtkType::All, CampType::Justice, 10, true, true},
      {"a dead enemy", SkillEftAtkType::Enemy, CampType::Evil, 0, true, false},
      {"an attacker without a character", SkillEftAtkType::All, CampType::Evil, 10, false, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 20;
    KvCharacter& self = Character("self", {x, 0, 0}, CampType::Justice);
    Character("target", {x, 0, 3}, c.targetCamp, c.targetHp);
    auto p = Flying("Bolt", self, 1);
    p->atkType = c.atkType;
    if (!c.knownAttacker) p->atkGuid = 999;
    BeelineEffect& bolt = Launch<BeelineEffect>(p);
    Steps(12);  // the box's face is met on the tenth step
    EXPECT_EQ(bolt.hitTargetEft->activeSelf(), c.hit);
    EXPECT_EQ(bolt.isOpend, !c.hit);
    if (c.hit) {
      EXPECT_FALSE(bolt.flyEft->activeSelf());
      EXPECT_GE(StepsUntilPooled(bolt, 30), 0) << "back after its hit look's time";
    } else {
      // 22 steps in all bring the bolt to 4.4, beyond the box's far face at 3.5.
      Steps(10);
      EXPECT_GT(bolt.transform().position().z, 3.5f) << "passed through";
    }
  }
}

TEST_F(SkillsFlight, WallsAndTheFloorShowTheirOwnLook) {
  KvCharacter& self = Character("self", {0, 0, 0}, CampType::Justice);
  Block("wall", {0, 0, 3}, {10, 4, 1}, "T_Collider");
  Block("floor", {20, -1, 0}, {10, 1, 10}, "Floor");
  BeelineEffect& bolt = Launch<BeelineEffect>(Flying("Bolt", self));
  auto low = Flying("Bolt", self);
  // The floor's top lies at -0.5. Starting at 0.3 and sinking 0.2 a step, the sphere of radius 0.5
  // reaches it on step 2, with its centre at -0.1.
  low->startPos = {20, 0.3f, 0};
  low->flyDir = {0, -1, 0};
  BeelineEffect& falling = Launch<BeelineEffect>(low);
  Steps(15);
  EXPECT_TRUE(bolt.hitWallEft->activeSelf());
  EXPECT_TRUE(falling.hitFloorEft->activeSelf());
  EXPECT_FALSE(bolt.hitFloorEft->activeSelf());
}

TEST_F(SkillsFlight, ABounceTurnsOnlyOnSceneWallsAndClosesAfterItsBounces) {
  struct Case {
    const char* what;
    bool sceneWall;
    int bounces;
    bool open;
    float dirZ;
  };
  // The wall is met on step 10 of 14. A shot with one bounce turns and then closes, so its
  // direction is reversed although it is no longer open; with two it is on its way back. Without a
  // SceneWall the tagged wall neither turns nor closes it.
  const Case cases[] = {{"one bounce", true, 1, false, -1}, {"two bounces", true, 2, true, -1},
                        {"a wall without SceneWall", false, 1, true, 1}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 20;
    KvCharacter& self = Character("self", {x, 0, 0}, CampType::Justice);
    eng::Object& wall = Block("wall", {x, 0, 3}, {10, 4, 1}, "T_Collider");
    if (c.sceneWall) wall.AddComponent<SceneWall>().Side = WallSide::Top;
    auto p = Flying("Bounce", self);
    p->param1 = c.bounces;
    StraightBounceEffect& shot = Launch<StraightBounceEffect>(p);
    Steps(14);
    EXPECT_EQ(shot.isOpend, c.open);
    EXPECT_EQ(shot.curFlyDir.z, c.dirZ);
  }
}

TEST_F(SkillsFlight, ASceneWallMirrorsADirectionBySide) {
  struct Case {
    int side;
    eng::Vector3 mirrored;
  };
  // Sides 0 and 2 negate x, 1 and 3 negate z, and an unknown side such as 7 leaves the direction
  // as it came. Three different components show which one changed.
  const Case cases[] = {{0, {-1, 2, 3}}, {1, {1, 2, -3}}, {2, {-1, 2, 3}}, {3, {1, 2, -3}}, {7, {1, 2, 3}}};
  SceneWall& wall = engine.CreateObject("wall").AddComponent<SceneWall>();
  for (const Case& c : cases) {
    wall.Side = static_cast<WallSide>(c.side);
    EXPECT_EQ(wall.ResetForward({1, 2, 3}), c.mirrored) << "side " << c.side;
  }
}

TEST_F(SkillsFlight, AChainHopsAmongDistinctCharactersItCanHitAndClosesWhenNoneIsLeft) {
  struct Case {
    const char* what;
    int hits;
    bool second;       // another enemy within 30 units
    bool listedTwice;  // the registry lists the target twice
    bool ally;         // an ally of the caster within 30 units
    bool hops;
  };
  // A hop needs hits left over and another character that can be hit. The target's second listing
  // must not count as another, or the chain would hop to the character it has just hit.
  const Case cases[] = {
      {"one hit", 1, true, false, false, false},
      {"three hits, only the target near", 3, false, false, false, false},
      {"three hits, the target listed twice", 3, false, true, false, false},
      {"three hits, only an ally near", 3, false, false, true, false},
      {"three hits, another enemy near", 3, true, false, false, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 100;
    KvCharacter& self = Character("self", {x, 0, 0}, CampType::Justice);
    KvCharacter& target = Character("target", {x, 0, 3}, CampType::Evil);
    if (c.listedTwice) registry().allCharList.emplace_back(&target);
    KvCharacter* other = c.second ? &Character("other", {x + 5, 0, 3}, CampType::Evil) : nullptr;
    if (c.ally) Character("ally", {x - 5, 0, 3}, CampType::Justice);
    auto p = Flying("Chain", self);
    p->targetGuid = target.Guid;
    p->param1 = c.hits;
    ChainEffect& chain = Launch<ChainEffect>(p);
    EXPECT_EQ(chain.curTarget.get(), &target);
    Steps(12);
    EXPECT_EQ(chain.hitTimes, 1);
    EXPECT_EQ(chain.isOpend, c.hops);
    if (c.hops) {
      EXPECT_EQ(chain.curTarget.get(), other);
      EXPECT_EQ(chain.curTargetTr.get(), &other->transform());
      // With two enemies the third hit falls on the first target again, so an earlier hit does not
      // rule a character out for good. The 2 s allowed are ample for two hops of 5 units at 10
      // units a second.
      EXPECT_GE(StepsUntilPooled(chain, 100), 0) << "back and forth until its third hit";
      EXPECT_EQ(chain.hitTimes, 3);
    }
  }
}

TEST_F(SkillsFlight, AnArcFliesFlatWithoutHeightAndSnapsToItsEndOnTheLastStep) {
  KvCharacter& self = Character("self", {0, 0, 0}, CampType::Justice);
  KvCharacter& target = Character("target", {0, 1, 10}, CampType::Justice);  // passed through: own camp
  auto p = Flying("Arc", self);
  p->targetGuid = target.Guid;
  p->param1 = 0;
  ParabolaEffect& arc = Launch<ParabolaEffect>(p);
  // Only the horizontal 10 units count: 10 / 10 = 1 s. The straight line to the target at height 1
  // would be a little longer.
  EXPECT_FLOAT_EQ(arc.path.TotalTime, 1);
  int steps = 0;
  float highest = 0;
  while (arc.path.Time < arc.path.TotalTime && steps < 60) {
    Steps(1);
    ++steps;
    // Leaves out the last step, on which the arc jumps from height 0 to the target's height of 1.
    if (arc.path.Time < arc.path.TotalTime) highest = std::max(highest, std::abs(arc.transform().position().y));
  }
  EXPECT_NEAR(steps, 50, 1);
  EXPECT_LT(highest, 1e-5f);
  EXPECT_EQ(arc.transform().position(), (eng::Vector3{0, 1, 10}));
  EXPECT_EQ(StepsUntilPooled(arc, 200), 100) << "two seconds on along its heading";
}

TEST_F(SkillsFlight, AnArcWithoutATargetOrSpeedClosesAtOnce) {
  KvCharacter& self = Character("self", {0, 0, 0}, CampType::Justice);
  KvCharacter& target = Character("target", {0, 0, 10}, CampType::Evil);
  auto lost = Flying("Arc", self);
  lost->targetGuid = 999;
  EXPECT_FALSE(Launch<ParabolaEffect>(lost).object().activeSelf());
  eng::LogCapture log;
  auto still = Flying("Arc", self);
  still->targetGuid = target.Guid;
  still->flySpeed = 0;
  EXPECT_FALSE(Launch<ParabolaEffect>(still).object().activeSelf());
  EXPECT_TRUE(log.Contains("the speed is not above 0", eng::LogLevel::Error));
}

TEST_F(SkillsFlight, AParabolaRisesItsHeightHalfwayAndEndsExactlyAtItsEnd) {
  ParabolaPath path;
  // An arc of height 2 over 10 units at 5 a second takes 2 s, 1 s of it rising. Its height is 4t -
  // 2t*t, which gives the gravity of -4 and y = 2 at t = 1; the end's height of 3 plays no part in
  // it.
  path.Init({0, 0, 0}, {10, 3, 0}, 2, 5);
  EXPECT_FLOAT_EQ(path.TotalTime, 2);
  EXPECT_FLOAT_EQ(path.UpTime, 1);
  EXPECT_FLOAT_EQ(path.m_gravity, -4);
  const eng::Vector3 top = path.GetPosition(1);
  EXPECT_FLOAT_EQ(top.x, 5);
  EXPECT_FLOAT_EQ(top.y, 2);
  EXPECT_NEAR(path.GetPosition(1.999f).y, path.GetPosition(0.001f).y, 1e-5) << "down to the start's height";
  // The curve itself comes down to height 0, not 3. With clamping on, a time past the end gives
  // the exact end point, and a time below 0 the exact start.
  path.isClampStartEnd = true;
  path.time(5);
  EXPECT_FLOAT_EQ(path.Time, 2);
  EXPECT_EQ(path.Position, (eng::Vector3{10, 3, 0}));
  path.time(-1);
  EXPECT_EQ(path.Position, (eng::Vector3{0, 0, 0}));

  // Without speed there is no finite flight time, so TotalTime is 0 and must not be used as a
  // divisor: 0 / 0 would make the position NaN.
  path.Init({0, 0, 0}, {10, 0, 0}, 2, 0);
  EXPECT_EQ(path.TotalTime, 0);
  EXPECT_FALSE(std::isnan(path.GetPosition(0.5f).y)) << "no speed, no numbers out of range";
}

TEST_F(SkillsFlight, ABombBlastsTheCharactersItCanReachAfterItsFuseThenCloses) {
  KvCharacter& self = Character("self", {0, 0, 0}, CampType::Justice);
  KvCharacter& near = Character("near", {3, 0, 0}, CampType::Evil);
  Character("ally", {0, 0, 3}, CampType::Justice);
  Character("far", {20, 0, 0}, CampType::Evil);
  auto p = Params("Bomb", self);
  // The blast reaches 5 units, and the fuse of 40 ms runs out on step 2, at 0.04 s. The enemies
  // stand 3 and 20 units off; the ally is within reach but of the attacker's camp.
  p->param1 = 5;
  p->param2 = 40;
  SelfBombEffect& bomb = Launch<SelfBombEffect>(p);
  Steps(1);
  EXPECT_TRUE(bomb.blastTargets.empty());
  Steps(1);
  ASSERT_EQ(bomb.blastTargets.size(), 1u);
  EXPECT_EQ(bomb.blastTargets.front().get(), &near);
  EXPECT_EQ(near.Hp(), 10) << "skill hits deal no damage";
  EXPECT_FALSE(bomb.isOpend);
  EXPECT_GT(StepsUntilPooled(bomb, 30), 0) << "its remains stay for its RecycleTime";
}

TEST_F(SkillsFlight, ASwordLightRidesOnItsAttackerAndStrikesOnceWithinItsReach) {
  struct Case {
    const char* what;
    float targetZ;
    int targetHp;
    bool struck;
  };
  const Case cases[] = {{"within reach", 2, 10, true}, {"out of reach", 5, 10, false}, {"dead", 2, 0, false}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 20;
    KvCharacter& self = Character("self", {x, 0, 0}, CampType::Justice);
    KvCharacter& target = Character("target", {x, 0, c.targetZ}, CampType::Evil, c.targetHp);
    auto p = Params("Sword", self);
    p->targetGuid = target.Guid;
    p->param1 = 3;
    p->param2 = 40;
    SwordLightEffect& sword = Launch<SwordLightEffect>(p);
    EXPECT_EQ(sword.transform().parent(), &self.transform());
    Steps(2);
    EXPECT_EQ(sword.struck.get(), c.struck ? &target : nullptr);
    // Counted from opening, not from the strike: the 2 steps already run plus 3 make 5 steps, 0.1
    // s.
    EXPECT_EQ(StepsUntilPooled(sword, 10), 3) << "its RecycleTime of 0.1 s";
    // Left attached, an idle instance would be carried along with a character it no longer belongs
    // to.
    EXPECT_EQ(sword.transform().parent(), nullptr);
  }
}

// Counts the touches its object hears.
class TouchProbe : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider&) override { ++touches; }
  int touches = 0;
};

TEST_F(SkillsFlight, AChildColliderReportsItsTouchesToTheLogicOfItsEffect) {
  eng::Object& logic = engine.CreateObject("logic");
  // Far from the walls and without a collider of its own, so a touch it counts must have come
  // through the child.
  logic.transform().SetPosition({50, 0, 0});
  TouchProbe& probe = logic.AddComponent<TouchProbe>();
  eng::Object& child = engine.CreateObject("child");
  child.AddComponent<eng::SphereCollider>().SetIsTrigger(true);
  child.AddComponent<SkillEftTriggerHelper>().LogicHandler = &probe;
  Block("wall", {0, 0, 0}, {2, 2, 2}, "T_Collider");
  Steps(1);
  EXPECT_EQ(probe.touches, 1);
  probe.SetEnabled(false);
  // A new wall, because the first is already touching and would not enter again. The child does
  // meet this one, but the touch must not reach the disabled handler.
  Block("second wall", {0, 0, 0.5f}, {2, 2, 2}, "T_Collider");
  Steps(1);
  EXPECT_EQ(probe.touches, 1) << "a disabled handler hears nothing";
}

TEST_F(SkillsFlight, AMeleeVolumeOpensOnAskAndClosesAtItsFirstPlayerContact) {
  eng::Object& volume = engine.CreateObject("volume");
  eng::BoxCollider& box = volume.AddComponent<eng::BoxCollider>();
  box.SetIsTrigger(true);
  MonsterColliderAttack& attack = volume.AddComponent<MonsterColliderAttack>();
  attack.Init(nullptr);
  EXPECT_FALSE(box.enabled());
  Block("crate", {0, 0, 0}, {1, 1, 1}, "T_Collider");
  attack.OpenCollider();
  Steps(1);
  EXPECT_TRUE(box.enabled()) << "only a player closes it";
  // A plain box with the tag and no KvCharacter: the tag alone makes it a player here.
  Block("player", {0, 0, 0.2f}, {1, 1, 1}, "Player");
  Steps(1);
  EXPECT_FALSE(box.enabled());
}

}  // namespace
