// The base character of the actor layer: its life states, target tests,
// patrol points and health bar.
#include <gtest/gtest.h>

#include "effects/hp_bar.h"
#include "engine/base/log.h"
#include "tests/actors/actor_fixture.h"

namespace {

using actortest::ActorFixture;
using Life = ObjectLifeCycle;

// Exercises single characters placed by the fixture's Make, whose last argument is their health.
// The tests call the character's operations directly and read its state back at once, without
// running frames. Where a target matters, a second character of the other camp is moved or brought
// to 0 health between the checks.
class Characters : public ActorFixture {};

TEST_F(Characters, EachOperationLeavesItsLifeState) {
  KvCharacter& c = Make("c", {1, 0, 1}, CampType::Evil, 10);
  EXPECT_EQ(c.CurState, Life::Create) << "placed, not EnterScene";
  EXPECT_EQ(c.Vision, 10);
  EXPECT_EQ(c.MaxAtkRange(), 10);
  const struct {
    void (*op)(KvCharacter&);
    Life after;
  } steps[] = {
      {[](KvCharacter& k) { k.StartDisplay(); }, Life::Running},
      {[](KvCharacter& k) { k.StopDisplay(); }, Life::Holdon},
      {[](KvCharacter& k) { k.Kill(); }, Life::Dead},
      {[](KvCharacter& k) { k.Revive({9, 9, 9}, {0, 90, 0}); }, Life::Revive},
      {[](KvCharacter& k) { k.Recycle(); }, Life::InPool},
      {[](KvCharacter& k) { k.OnDead(); }, Life::Dead},
  };
  // One character goes through all the steps, so each operation starts from the state the one
  // before it left, and the order of the table matters.
  for (const auto& step : steps) {
    step.op(c);
    EXPECT_EQ(c.CurState, step.after);
  }
  EXPECT_EQ(c.GetPosition(), (eng::Vector3{1, 0, 1})) << "reviving does not move it";
}

TEST_F(Characters, TargetTestsNeedALivingTarget) {
  KvCharacter& c = Make("c", {0, 0, 0}, CampType::Evil, 10);
  KvCharacter& t = Make("t", {0, 0, 5}, CampType::Justice, 10);
  // With a range of 2 to 5, the target at 5 lies on the upper bound, and at 1 it is too near.
  c.SetMinAtkRange(2);
  c.SetMaxAtkRange(5);
  c.SetAtkTarget(&t);
  EXPECT_TRUE(c.TargetInAtkRange()) << "the bounds are inclusive";
  EXPECT_FALSE(c.TargetIsFar());
  t.transform().SetPosition({0, 0, 1});
  EXPECT_TRUE(c.TargetIsNear());
  // The target stays at distance 1, so the tests below turn false because of its health and not
  // its place.
  t.SetHp(0);
  EXPECT_FALSE(c.hasAtkTarget());
  EXPECT_FALSE(c.TargetIsNear());
  EXPECT_FALSE(c.LockATarget()) << "nobody alive of the other side";
  EXPECT_EQ(c.AtkTarget(), nullptr);

  eng::LogCapture log;
  EXPECT_FALSE(c.HasBlockBetweenAtkTarget());
  EXPECT_TRUE(log.Contains("no attack target", eng::LogLevel::Error));
}

TEST_F(Characters, PatrolPointsLieFifteenToTwentyFourUnitsAway) {
  KvCharacter& c = Make("c", {3, 0, 4}, CampType::Evil, 10);
  // The exact point is left open; fifty calls check the bounds only, with a small margin for
  // rounding.
  for (int i = 0; i < 50; ++i) {
    const float d = eng::Distance(c.getPratolPos(), c.GetPosition());
    EXPECT_GE(d, 15 - 1e-3f);
    EXPECT_LE(d, 24 + 1e-3f);
  }
  // Alone, the centre is the origin; standing on it, there is no direction
  // to turn, and the point is where it stands.
  c.transform().SetPosition({0, 0, 0});
  EXPECT_EQ(c.getPratolPos(), (eng::Vector3{0, 0, 0}));
}

TEST_F(Characters, TheHealthBarShowsTheFractionsOfAHitAndEmptyWithoutAMaximum) {
  KvCharacter& c = Make("c", {0, 0, 0}, CampType::Evil, 10);
  c.updateHpBar(10, 4);
  ASSERT_TRUE(c.myHpBar);
  EXPECT_TRUE(c.myHpBar->object().activeSelf());
  EXPECT_EQ(c.myHpBar->kind, HpBarType::Enemy);
  EXPECT_FLOAT_EQ(c.myHpBar->fill, 0.4f);
  c.SetMaxHp(0);
  // The same hit as before, so only the maximum can change the result: the fill was 4 / 10 = 0.4.
  c.updateHpBar(10, 4);
  EXPECT_EQ(c.myHpBar->fill, 0) << "a number, not a division by zero";
}

}  // namespace
