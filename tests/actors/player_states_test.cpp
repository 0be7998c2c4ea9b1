// The player role's idle and move states: the walk and run flags, movement
// through the character controller, the crosshair spread and the turn
// toward the grenade aim.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/player_states.h"
#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "engine/animation/animator.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/actors/role_fixture.h"

namespace {

using roletest::HubJournal;
using roletest::kStep;
using roletest::RoleFixture;

// Puts a role into a fight, sets its stick and aim fields by hand, and checks after fixed steps
// how it moved, turned and animated. Listeners added by the fixture write the crosshair and reload
// events into a journal as text, and tests compare the lines. A pushed stick takes one step just
// to enter the move state, so tests take that step first, then clear the journal or note the
// position, and only then measure. Yaw gives the heading in degrees, 0 along +z and 90 along +x.
float Yaw(const eng::Transform& t) {
  const eng::Vector3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// Drops the height, so that a rise or fall of the role is not counted as walking.
eng::Vector3 Flat(eng::Vector3 v) { return {v.x, 0, v.z}; }

class PlayerStates : public RoleFixture {
 protected:
  PlayerStates() {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::EnlargeCorssHairBody_0i_1b,
                    [this](int spread, bool) { hub_.Note("spread " + std::to_string(spread)); });
    hub.AddListener(ev::RebackCrossHairBody, [this] { hub_.Note("reback"); });
    hub.AddListener(ev::BreakReloadByMoveRun, [this](eng::Ref<RoleBase>) { hub_.Note("break reload"); });
    FightingObjectsManager& registry = FightingObjectsManager::Instance();
    // These registry values are shared between tests, so they are set to a known frame: forward is
    // +z, right is +x, and the touch began unrotated. An aim of GrenadeAD = 1 then lies 90 degrees
    // away.
    registry.GrenadeMoveLastForward = eng::vec3::forward;
    registry.GrenadeMoveLastRight = eng::vec3::right;
    registry.GrenadeStartRotate = eng::kIdentity;
  }

  RoleBase& FightingRole() {
    RoleBase& role = MakeRole();
    StartFight(role);
    // The expected distances in the movement test are worked out from this 4.
    role.SetMoveSpeed(4);
    return role;
  }

  HubJournal hub_;
};

TEST_F(PlayerStates, TheStickMovesTheRoleAtItsSpeedAndSpreadsTheCrosshairByDirection) {
  struct Case {
    const char* what;
    float ws, ad;
    eng::Vector3 direction;
    float speed;
    const char* spread;
  };
  const float d = std::sqrt(0.5f);
  // How far the stick is pushed does not scale the speed: 0.21 and 0.8 both give the full 4. Using
  // both axes gives nine tenths of it, 3.6, and the wider spread of 15.
  const Case cases[] = {
      {"just past the dead zone, forward", 0.21f, 0, {0, 0, 1}, 4, "spread 10"},
      {"sideways", 0, -0.8f, {-1, 0, 0}, 4, "spread 10"},
      {"diagonal", 0.5f, 0.5f, {d, 0, d}, 0.9f * 4, "spread 15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoleBase& role = FightingRole();
    role.MoveWS = c.ws;
    role.MoveAD = c.ad;
    Step();  // enters the move state
    hub_.lines.clear();
    const eng::Vector3 before = role.transform().position();
    Step();
    const eng::Vector3 moved = Flat(role.transform().position() - before);
    EXPECT_NEAR(glm::length(moved), c.speed * kStep, 1e-4f);
    EXPECT_NEAR(glm::dot(eng::Normalized(moved), c.direction), 1, 1e-4f);
    EXPECT_EQ(hub_.lines, (std::vector<std::string>{c.spread}));
    // The journal is shared by the cases, so a role left walking would add its own lines to the
    // next one.
    engine.Destroy(role.object());
    engine.FlushDestroyed();
  }
}

TEST_F(PlayerStates, AStickInsideTheDeadZoneKeepsTheRoleStillAndTheCrosshairBack) {
  RoleBase& role = FightingRole();
  role.MoveWS = 1;
  Step();
  // Each axis is judged by itself: the two together make a deflection of about 0.28, more than the
  // 0.21 that moves the role above, and still count as rest.
  role.MoveWS = 0.2f;
  role.MoveAD = 0.2f;
  role.NetChangeState(StateTypeEnum::RM, 0);
  hub_.lines.clear();
  // The state is set and updated directly instead of through Step, so exactly one update meets the
  // small stick and the journal holds only its lines.
  role.OnUpdateState();
  EXPECT_EQ(hub_.lines, (std::vector<std::string>{"reback"}));
}

TEST_F(PlayerStates, RunningHidesTheWeaponPoseOnceAndBreaksTheReloadAtEveryStep) {
  RoleBase& role = FightingRole();
  role.isRunOrWalk = true;
  // Starts at full weight so that both fades can be seen: down to 0 during the run, and back to 1
  // after the stick is released.
  role.myAnim->SetLayerWeight(1, 1);
  role.MoveWS = 1;
  Step();  // moving; the stamina step starts the run
  ASSERT_TRUE(role.IsRun());
  hub_.lines.clear();
  Step(20);
  EXPECT_EQ(hub_.Count("break reload"), 20u);
  EXPECT_EQ(role.moveType, 2);
  EXPECT_TRUE(role.myAnim->GetBool("Run"));
  EXPECT_FALSE(role.myAnim->GetBool("Move"));
  // One fade, long over: a fade started again at every step would hold the
  // layer near full weight.
  EXPECT_FLOAT_EQ(role.myAnim->GetLayerWeight(1), 0);

  role.MoveWS = 0;
  Step(20);
  EXPECT_EQ(role.GetCurrectType(), StateTypeEnum::RI);
  EXPECT_EQ(role.moveType, 0);
  EXPECT_FALSE(role.myAnim->GetBool("Run"));
  EXPECT_FALSE(role.myAnim->GetBool("Move"));
  EXPECT_FLOAT_EQ(role.myAnim->GetLayerWeight(1), 1);
}

TEST_F(PlayerStates, RunningJumpsAReloadPoseToTheIdlePose) {
  RoleBase& role = FightingRole();
  role.currectWeapon = LooseWeapon("AK", 0, 10);
  role.isRunOrWalk = true;
  role.MoveWS = 1;
  Step(2);
  // The reload pose begins while the role is already running, so the jump to idle has to come from
  // the running update and not from the start of the run.
  role.myAnim->Play("AK_Reload", 1);
  Step();
  EXPECT_TRUE(role.IsPlayAnimtor(1, "AK_Idle"));
}

TEST_F(PlayerStates, StandingTheGrenadeAimTurnsTheRoleASetShareFromTheTouchRotation) {
  RoleBase& role = FightingRole();
  role.GrenadeAD = 1;  // aim to the right: +x
  // Each step turns from the rotation at the touch, not from where the role now faces, so the yaw
  // is the same after all three steps. With a step of 0.02 s the share would be 0.2 and the yaw 18
  // degrees.
  const float share = 10 * kStep;
  for (int step = 1; step <= 3; ++step) {
    Step();
    EXPECT_NEAR(Yaw(role.transform()), 90 * share, 1e-3f) << "step " << step;
  }
}

TEST_F(PlayerStates, WalkingTheGrenadeAimTurnsTheRoleAShareOfTheRemainingWay) {
  RoleBase& role = FightingRole();
  role.GrenadeAD = 1;
  role.MoveWS = 1;
  Step();  // enters the move state; the idle state turned it once
  // Here each step turns from the current facing, so the gap shrinks by the same factor every
  // time. With a step of 0.02 s, 72 degrees would be left after the idle turn, then 57.6, 46.08
  // and so on.
  float remaining = 90 * (1 - 10 * kStep);
  for (int step = 1; step <= 3; ++step) {
    Step();
    remaining *= 1 - 10 * kStep;
    EXPECT_NEAR(Yaw(role.transform()), 90 - remaining, 1e-2f) << "step " << step;
  }
  // The move is along the facing after the turn, and the aim layer sets
  // which way the legs go only when it is fully in.
  EXPECT_FLOAT_EQ(role.myAnim->GetFloat("BackorForwad"), 0);
  role.myAnim->SetLayerWeight(2, 1);
  Step();
  EXPECT_GT(role.myAnim->GetFloat("BackorForwad"), 0.9f);
}

TEST_F(PlayerStates, ARoleThatIsDownInANetworkGameNeitherTurnsNorMoves) {
  RoleBase& role = FightingRole();
  role.MoveWS = 1;
  // The role is already walking when it goes down, and its stick stays pushed, so the checks cover
  // stopping a move as well as not starting one.
  Step();
  FightingNetworking::Instance().isUnet = true;
  role.netDie = true;
  role.GrenadeAD = 1;
  const eng::Vector3 before = role.transform().position();
  hub_.lines.clear();
  Step(3);
  EXPECT_LT(glm::length(Flat(role.transform().position() - before)), 1e-5f);
  EXPECT_NEAR(Yaw(role.transform()), 0, 1e-4f);
  EXPECT_TRUE(hub_.lines.empty());
}

}  // namespace
