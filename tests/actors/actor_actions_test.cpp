// The actions an actor runs for its behaviour tree: when each ends, and
// with what.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "actors/buff.h"
#include "actors/character_actions.h"
#include "effects/skill_view.h"
#include "engine/base/log.h"
#include "tests/actors/actor_fixture.h"

namespace {

using actortest::ActorFixture;

// Runs an action the way an actor does and notes what its callback heard.
struct Running {
  std::shared_ptr<BaseAction> action;
  std::vector<bool> heard;

  // The callback holds this object's address, so a Running has to stay where it was built for as
  // long as its action can still report.
  Running(std::shared_ptr<BaseAction> a, const std::any& param = {}) : action(std::move(a)) {
    action->Start([this](bool ok) { heard.push_back(ok); }, param);
  }
  // The number of the Update (1-based) that ended it, or nothing within `limit`.
  std::optional<int> TicksUntilEnd(float tick, int limit) {
    for (int i = 1; i <= limit; ++i) {
      action->Update(tick);
      if (!heard.empty()) return i;
    }
    return std::nullopt;
  }
};

class Actions : public ActorFixture {
 protected:
  // The base class constructor runs before this initialiser, so the engine and the registry are
  // ready when Make uses them. At the origin facing +z, self is the point the other positions are
  // measured from.
  KvCharacter& self = Make("self", {0, 0, 0}, CampType::Evil, 100);
};

TEST_F(Actions, IdleEndsOnTheTickThatReachesItsTime) {
  Running run(self.createAction(ActionType::Idle), 0.8f);
  EXPECT_EQ(run.TicksUntilEnd(0.4f, 5), 2);
  EXPECT_EQ(run.heard, std::vector<bool>{true});
  // Still ticked, an ended idle reports nothing more.
  run.action->Update(0.4f);
  EXPECT_EQ(run.heard.size(), 1u);
}

TEST_F(Actions, LockTargetSucceedsOnTheFirstTickOrFailsOnTheEleventh) {
  {
    // self is the only registered character at this point, so there is no enemy to find; the enemy
    // below has to be made after this block.
    Running none(self.createAction(ActionType::LockTarget));
    EXPECT_EQ(none.TicksUntilEnd(0.02f, 20), 11);
    EXPECT_EQ(none.heard, std::vector<bool>{false});
    EXPECT_EQ(self.AtkTarget(), nullptr);
  }
  KvCharacter& enemy = Make("enemy", {0, 0, 5}, CampType::Justice, 10);
  Running found(self.createAction(ActionType::LockTarget));
  EXPECT_EQ(found.TicksUntilEnd(0.02f, 20), 1);
  EXPECT_EQ(found.heard, std::vector<bool>{true});
  EXPECT_EQ(self.AtkTarget(), &enemy);
}

TEST_F(Actions, TowardTargetTurnsTenDegreesATickUntilWithinFifteen) {
  struct Case {
    float targetAngle;  // degrees from +z, clockwise seen from above
    int endsOnTick;
  };
  // The angle is tested before the turn. From 90 degrees, eight ticks turn 80 and leave 10, which
  // the ninth tick finds within 15; 14 degrees already passes on the first.
  for (const Case c : {Case{14, 1}, Case{90, 9}, Case{-90, 9}}) {
    SCOPED_TRACE(c.targetAngle);
    self.transform().SetEulerAngles({0, 0, 0});
    const float r = c.targetAngle * 3.14159265f / 180;
    // Sine on x and cosine on z put the target 10 units away at the given angle from +z. It needs
    // no registry entry, as SetAtkTarget names it directly.
    KvCharacter& target = Make("target", {10 * std::sin(r), 0, 10 * std::cos(r)}, CampType::Justice, 10, false);
    self.SetAtkTarget(&target);
    Running run(self.createAction(ActionType::TowardTarget));
    EXPECT_EQ(run.TicksUntilEnd(0.02f, 20), c.endsOnTick);
    EXPECT_EQ(run.heard, std::vector<bool>{true});
    EXPECT_LE(eng::Angle(self.transform().forward(), target.GetPosition()), 15.0f);
  }
}

TEST_F(Actions, WithoutATargetTowardTargetFails) {
  Running run(self.createAction(ActionType::TowardTarget));
  EXPECT_EQ(run.TicksUntilEnd(0.02f, 3), 1);
  EXPECT_EQ(run.heard, std::vector<bool>{false});
}

TEST_F(Actions, AMoveToRangeThatCannotMoveFailsAtItsFirstCheck) {
  KvCharacter& target = Make("target", {0, 0, 30}, CampType::Justice, 10);
  self.SetAtkTarget(&target);
  eng::LogCapture log;  // the owner has no agent to walk with
  Running run(self.createAction(ActionType::MoveToAtkRange));
  // Four ticks of 0.125 s make exactly 0.5 s, when the action first looks at its progress; 0.125
  // has no rounding error in binary.
  EXPECT_EQ(run.TicksUntilEnd(0.125f, 20), 4);
  EXPECT_EQ(run.heard, std::vector<bool>{false});
}

TEST_F(Actions, APatrolChecksEveryOneAndAHalfSeconds) {
  // How the owner gets on between checks, and what the check then says.
  struct Case {
    const char* what;
    eng::Vector3 movedTo;
    bool enemyInSight;
    bool success;
  };
  // The destination is z = 20. The first case stops 0.5 short of it, the second has moved only 0.5
  // from the start, and the third is 15 short with an enemy 3 units to its side.
  const Case cases[] = {
      {"arrived within a unit", {0, 0, 19.5f}, false, true},
      {"stuck", {0, 0, 0.5f}, false, false},
      {"saw an enemy on the way", {0, 0, 5}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    self.transform().SetPosition({0, 0, 0});
    std::optional<eng::Ref<KvCharacter>> enemy;
    if (c.enemyInSight) enemy = eng::Ref<KvCharacter>(&Make("enemy", {3, 0, 5}, CampType::Justice, 10));
    eng::LogCapture log;
    Running run(self.createAction(ActionType::Patrol), eng::Vector3{0, 0, 20});
    // Fourteen ticks reach 1.4 s, before the check; the move below is therefore in place when the
    // fifteenth brings it to 1.5 s.
    for (int i = 0; i < 14; ++i) run.action->Update(0.1f);
    EXPECT_TRUE(run.heard.empty());
    self.transform().SetPosition(c.movedTo);
    run.action->Update(0.1f);
    EXPECT_EQ(run.heard, std::vector<bool>{c.success});
    if (enemy) {
      (*enemy)->SetHp(0);
    }
  }
}

TEST_F(Actions, AnAttackEndsWhenItsSkillIsOverAndNeverWithoutSkills) {
  eng::Object& view = engine.CreateObject("view");
  SkillView& skills = view.AddComponent<SkillView>();
  self.MySkillAction = &skills;
  {
    // Init has not filled the skill list yet, so Start casts nothing and FinishCast has no attack
    // to report to.
    Running none(self.createAction(ActionType::Attack));
    skills.FinishCast(true);
    EXPECT_TRUE(none.heard.empty()) << "no skill, no cast, no end";
  }
  skills.Init({"S1", "S2"});
  Running run(self.createAction(ActionType::Attack));
  EXPECT_EQ(skills.casts.back(), "") << "a skill of the list at random";
  skills.FinishCast(true);
  EXPECT_EQ(run.heard, std::vector<bool>{true});

  // An attack dropped before its skill is over hears nothing later.
  {
    // Leaving the block destroys the action and the heard list its callback writes to, so the
    // FinishCast after it must not reach that callback.
    Running dropped(self.createAction(ActionType::Attack));
  }
  skills.FinishCast(true);
}

TEST_F(Actions, ReviveChecksOnceAfterHalfASecondAndDeadNeverEnds) {
  Running revive(self.createAction(ActionType::Revive));
  EXPECT_EQ(revive.TicksUntilEnd(0.125f, 10), 4);
  EXPECT_EQ(revive.heard, std::vector<bool>{true}) << "an animator without a Revive state has left it";

  Running dead(self.createAction(ActionType::Dead));
  EXPECT_EQ(self.CurState, ObjectLifeCycle::Dead);
  EXPECT_EQ(dead.TicksUntilEnd(0.1f, 50), std::nullopt);
}

TEST_F(Actions, EndReportsOncePerStart) {
  Running run(std::make_shared<BaseAction>(ActionType::None, &self));
  run.action->End();
  run.action->End();
  EXPECT_EQ(run.heard, std::vector<bool>{false});
  EXPECT_FALSE(run.action->inRunning);
}

TEST_F(Actions, AMoveForAnythingButAPlayerIsAPlainActionThatNeverEnds) {
  eng::LogCapture log;
  Running run(self.createAction(ActionType::Move));
  EXPECT_TRUE(log.Contains("only a player walks", eng::LogLevel::Error));
  EXPECT_EQ(run.TicksUntilEnd(0.1f, 10), std::nullopt);
}

TEST(BuffTimer, ReportsExpiryFromTheTickThatUsesUpItsTime) {
  int added = 0;
  Buff buff(BuffType::Dizzy, 2, [&added](Buff&) { ++added; });
  EXPECT_EQ(added, 1);
  // Of 2 s, 1.5 leave 0.5, which the next tick uses up. Reset runs the callback again and refills
  // the 2 s, so 0.5 more does not expire it; Clear makes even a tick of 0 report expiry.
  EXPECT_FALSE(buff.Update(1.5f));
  EXPECT_TRUE(buff.Update(0.5f));
  buff.Reset();
  EXPECT_EQ(added, 2);
  EXPECT_FALSE(buff.Update(0.5f));
  buff.Clear();
  EXPECT_TRUE(buff.Update(0));
}

}  // namespace
