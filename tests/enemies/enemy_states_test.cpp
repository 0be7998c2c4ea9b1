// The enemy's four states set the animator's parameters and nothing else:
// "Move" while moving, the attack and death triggers with their variant.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy_states.h"
#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

using EnemyStates = EnemyFight;

// Variant 0 sets the bare trigger name, another number is appended to it: attack 2 sets "Attack2",
// dead 1 sets "Dead1". Every case starts from a new enemy, so no parameter carries over.
TEST_F(EnemyStates, ChangesSetTheMatchingAnimatorParameters) {
  struct Change {
    StateTypeEnum to;
    int i;
  };
  struct Case {
    const char* what;
    std::vector<Change> changes;
    bool move;
    std::vector<std::string> triggers;
  };
  const Case cases[] = {
      {"attack 0", {{StateTypeEnum::EA, 0}}, false, {"Attack"}},
      {"attack 2", {{StateTypeEnum::EA, 2}}, false, {"Attack2"}},
      {"idle to move", {{StateTypeEnum::EM, 0}}, true, {}},
      {"move to idle", {{StateTypeEnum::EM, 0}, {StateTypeEnum::EI, 0}}, false, {}},
      {"move to move", {{StateTypeEnum::EM, 0}, {StateTypeEnum::EM, 0}}, true, {}},
      {"dead 1, then leaving it", {{StateTypeEnum::ED, 1}, {StateTypeEnum::EI, 0}}, false, {"Dead1"}},
      {"dead 0", {{StateTypeEnum::ED, 0}}, false, {"Dead"}},
  };
  // "Hurt" is expected by no case; it is listed so that a stray trigger is caught as well.
  const std::vector<std::string> allTriggers = {"Attack", "Attack2", "Dead", "Dead1", "Hurt"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyBase& enemy = Build("30001");
    SpyController& controller = Controller(enemy);
    eng::Animator& animator = *enemy.GetComponent<eng::Animator>();
    std::vector<std::unique_ptr<AbsState>> states;
    states.push_back(std::make_unique<EnemyIdleState>());
    states.push_back(std::make_unique<EnemyMoveState>());
    states.push_back(std::make_unique<EnemyDeadState>());
    states.push_back(std::make_unique<EnemyAttackState>());
    // The controller takes ownership of the states, so the local vector must not be used
    // afterwards. ASSERT stops here because the changes below mean nothing without a working set.
    ASSERT_TRUE(controller.SetUpStates(std::move(states), StateTypeEnum::EI, &animator));
    for (const Change& change : c.changes) controller.ChangeState(change.to, change.i);
    // back() needs at least one change, so a case with an empty list may not be added to the
    // table.
    EXPECT_EQ(controller.GetCurrectType(), c.changes.back().to);
    EXPECT_EQ(animator.GetBool("Move"), c.move);
    for (const std::string& trigger : allTriggers) {
      const bool expected = std::find(c.triggers.begin(), c.triggers.end(), trigger) != c.triggers.end();
      // No frame runs between the changes and this check. "Dead1" must also still be set after the
      // change to idle, so leaving the dead state does not take its trigger back.
      EXPECT_EQ(animator.GetBool(trigger), expected) << trigger;
    }
  }
}

TEST_F(EnemyStates, InitialisingAnyStateSucceeds) {
  EnemyBase& enemy = Build("30001");
  EnemyAttackState attack;
  // Initialising succeeds with a null animator, so a true result does not promise that there is
  // one; OnEnter has to cope with that itself.
  EXPECT_TRUE(attack.OnInit(Controller(enemy), nullptr));
  EXPECT_EQ(attack.mCurrenTypeEnum, StateTypeEnum::EA);
  attack.OnEnter(3);  // no animator: nothing to set, nothing breaks
}

}  // namespace
}  // namespace enemytest
