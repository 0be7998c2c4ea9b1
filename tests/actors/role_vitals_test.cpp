// The role's vitals: move speed, stamina with the run button, hunger and
// starvation damage, and health regained while standing. Steps are 1/32 s,
// so the timers pass their thresholds on known steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/fighting_networking.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/messag_info_params.h"
#include "tests/actors/role_fixture.h"

namespace {

using roletest::HubJournal;
using roletest::kRole;
using roletest::RoleFixture;

// Notes every damage it is dealt instead of taking it.
class DamageNotingRole : public RoleBase {
 public:
  // The arguments of one DoDamage call. The enemy name is copied into a string because the view
  // passed in need not outlive the call.
  struct Hit {
    int damage;
    std::string enemy;
    int hitEffect, attack, cause;
    // Lets a test compare the whole list of hits, with its order, in one expectation.
    friend bool operator==(const Hit&, const Hit&) = default;
  };
  // Reports success and leaves the health alone, so a starving role goes on through its steps and
  // the raw amounts can be read afterwards.
  bool DoDamage(int damage, std::string_view enemyName, int hitEffectType, int AttackType, int type) override {
    hits.push_back({damage, std::string(enemyName), hitEffectType, AttackType, type});
    return true;
  }
  std::vector<Hit> hits;
};

// Turns the role's hub events into text lines in the order they arrive, so that tests can check
// both what was raised and in which order. Numbers go through std::to_string and so carry six
// decimals, as in "hunger 0.990000".
class RoleVitals : public RoleFixture {
 protected:
  RoleVitals() {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::ShowMessage_0o, [this](std::shared_ptr<MessagInfoParams> m) {
      hub_.Note("message " + m->txtId + " " + std::to_string(m->showTime) + " " + std::to_string(m->type));
    });
    hub.AddListener(ev::UpdateHunger_0f, [this](float v) { hub_.Note("hunger " + std::to_string(v)); });
    // The network event has a prefix of its own, which keeps it apart from the local colour event
    // below when both are raised in one step.
    hub.AddListener(ev::netUI_UpdateHungerColor, [this](eng::Color c, eng::NetworkInstanceId) {
      hub_.Note(c == eng::Color::Red() ? "netUI red" : "netUI colour");
    });
    hub.AddListener(ev::UpdateHungerColor_0C, [this](eng::Color c) {
      hub_.Note(c == eng::Color::Red() ? "red" : c == eng::Color{1, 195.0f / 255, 0, 1} ? "orange" : "colour");
    });
    hub.AddListener(ev::OpenHungerWaring, [this] { hub_.Note("warning"); });
    hub.AddListener(ev::ShowBuffTip_0i, [this](int tip) { hub_.Note("tip " + std::to_string(tip)); });
    hub.AddListener(ev::UpdateHp_0f, [this](float v) { hub_.Note("hp " + std::to_string(v)); });
    hub.AddListener(ev::net_RoleIsRunOrWalk, [this](bool run, eng::NetworkInstanceId id) {
      hub_.Note(std::string("run ") + (run ? "1 " : "0 ") + std::to_string(id.value));
    });
  }

  // A role in a started fight, standing, with the run button `held`.
  template <class T = RoleBase>
  T& FightingRole(bool held = false) {
    T& role = MakeRole<T>();
    StartFight(role);
    // Written directly instead of through SetRunWalk, so that no run event is sent and the speed
    // is not touched during the set-up.
    role.isRunOrWalk = held;
    return role;
  }

  HubJournal hub_;
};

TEST_F(RoleVitals, SpeedIsSlowedOnlyByAWeaponHeavierThanASixthOfTheRoleAndDoubledByRunning) {
  struct Case {
    float roleWeight, weaponWeight;
    bool run;
    float speed;
  };
  // With a role of 60 the limit is 60 / 6 = 10. A weapon of exactly 10 does not slow it; one of 12
  // gives 50 * 60 / 84 / 10 = 3.57, and running doubles that to 7.14.
  const Case cases[] = {
      {60, 10, false, 5.0f},
      {60, 12, false, 50.0f * 60 / 84 / 10},
      {60, 12, true, 2 * 50.0f * 60 / 84 / 10},
      {60, 0, true, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.weaponWeight) + (c.run ? " running" : ""));
    RoleArgs row = RoleRow(100, 100);
    row.Weight = c.roleWeight;
    // The row must be in place before MakeRole, since the role takes its weight from it.
    SetRoleRow(row);
    RoleBase& role = MakeRole();
    role.currectWeapon = LooseWeapon("AK", 30, 90, c.weaponWeight);
    // The run flag is set before the update because the doubling is applied when the speed is
    // worked out.
    role.SetIsRun(c.run);
    role.updateMoveSpeed();
    EXPECT_FLOAT_EQ(role.MoveSpeed(), c.speed);
  }
}

TEST_F(RoleVitals, ReleasingTheRunButtonSlowsTheRoleAtOncePressingItDoesNot) {
  RoleBase& role = MakeRole();
  role.currectWeapon = LooseWeapon("AK", 30, 90);
  role.SetIsRun(true);
  role.updateMoveSpeed();
  role.SetRunWalk(true);
  EXPECT_FLOAT_EQ(role.MoveSpeed(), 10);
  EXPECT_TRUE(role.isRunOrWalk);
  // No updateMoveSpeed follows here: the release itself clears the run flag and brings the speed
  // from 10 back to 5.
  role.SetRunWalk(false);
  EXPECT_FALSE(role.IsRun());
  EXPECT_FALSE(role.isRunOrWalk);
  EXPECT_FLOAT_EQ(role.MoveSpeed(), 5);
}

TEST_F(RoleVitals, TheRunModeIsSentOncePerChangeAndOnlyInANetworkGame) {
  RoleBase& role = MakeRole();
  role._netId = {9};
  // This single-player press already sets isRunOrWalk, yet the first press in the network game
  // below is still sent. Whether a mode is new is therefore not judged by that flag.
  role.SetRunWalk(true);
  EXPECT_TRUE(hub_.lines.empty());
  FightingNetworking::Instance().isUnet = true;
  // Five calls give three events, because the second true and the second false repeat the mode
  // sent just before.
  for (bool run : {true, true, false, false, true}) role.SetRunWalk(run);
  EXPECT_EQ(hub_.lines, (std::vector<std::string>{"run 1 9", "run 0 9", "run 1 9"}));
  hub_.lines.clear();
  // A mode received from the network is applied but not sent on, or the peers would echo it to
  // each other.
  role.NetSetRunWalk(false);
  EXPECT_TRUE(hub_.lines.empty());
  EXPECT_FALSE(role.isRunOrWalk);
}

TEST_F(RoleVitals, RunningCostsAPointPerTenthOfASecondAndTwoWhileStarving) {
  for (bool starving : {false, true}) {
    SCOPED_TRACE(starving ? "starving" : "fed");
    RoleBase& role = FightingRole(true);
    role.isHunger = starving;
    role.MoveWS = 1;
    // 3/32 = 0.094 s is still short of a tenth. The run itself has begun, though only the held
    // button and the movement were set.
    Step(3);
    EXPECT_TRUE(role.IsRun());
    EXPECT_EQ(role.currectVit, 100);
    Step();  // 0.125 s: past the tenth
    EXPECT_EQ(role.currectVit, starving ? 98 : 99);
    Step(4);
    EXPECT_EQ(role.currectVit, starving ? 96 : 98);
    engine.Destroy(role.object());
    engine.FlushDestroyed();
  }
}

TEST_F(RoleVitals, RunningOutOfStaminaStopsTheRunAndRemindsEveryTwoSecondsWhileTheButtonIsHeld) {
  RoleBase& role = FightingRole(true);
  // A single point is left. The fourth step spends it while the run goes on; the step after that
  // finds nothing left, ends the run and shows the message.
  role.currectVit = 1;
  role.MoveWS = 1;
  Step(4);
  EXPECT_EQ(role.currectVit, 0);
  EXPECT_TRUE(role.IsRun());
  EXPECT_TRUE(hub_.lines.empty());
  Step();
  EXPECT_FALSE(role.IsRun());
  EXPECT_EQ(hub_.lines, (std::vector<std::string>{"message HitUseUpText 1.500000 3"}));
  Step(63);  // 64/32 = 2 s since the last point: not yet past
  EXPECT_EQ(hub_.Count("message HitUseUpText 0.500000 3"), 0u);
  Step();
  EXPECT_EQ(hub_.Count("message HitUseUpText 0.500000 3"), 1u);
  // With the button held and the role moving, no stamina came back in those two seconds.
  EXPECT_EQ(role.currectVit, 0);
}

TEST_F(RoleVitals, StaminaComesBackByTheStandingOrWalkingIntervalUnlessStarving) {
  struct Case {
    const char* what;
    bool held, moving, starving;
    int steps;
    int gained;
  };
  // Pairs of cases one step apart close in on each interval: standing, a point comes between 9/32
  // and 10/32 s; walking, between 19/32 and 20/32 s. The starving cases run 40 steps, 1.25 s, and
  // still gain nothing.
  const Case cases[] = {
      {"standing, 0.3125 s", false, false, false, 10, 1},
      {"standing, 0.28125 s", false, false, false, 9, 0},
      {"walking, 0.625 s", false, true, false, 20, 1},
      {"walking, 0.59375 s", false, true, false, 19, 0},
      {"standing with the button held", true, false, false, 10, 1},
      {"standing, starving", false, false, true, 40, 0},
      {"standing with the button held, starving", true, false, true, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoleBase& role = FightingRole(c.held);
    role.currectVit = 50;
    role.isHunger = c.starving;
    // Half a gauge keeps the role clear of the warning and the damage that start near its lower
    // end.
    role.hungerNum = 50;
    role.MoveWS = c.moving ? 1.0f : 0.0f;
    role.SetIsRun(c.held);
    Step(c.steps);
    EXPECT_EQ(role.currectVit, 50 + c.gained);
    // Standing still keeps the run flag for the next move.
    EXPECT_EQ(role.IsRun(), c.held);
    engine.Destroy(role.object());
    engine.FlushDestroyed();
  }
}

TEST_F(RoleVitals, MaxVitFillsStaminaAndShowsIt) {
  // A start value that no fraction of the stamina can equal, so the check fails if the event never
  // comes.
  float shown = -1;
  KvEventCenter::Instance().AddListener(ev::UpdateVit_0f, [&](float v) { shown = v; });
  RoleBase& role = MakeRole();
  role.currectVit = 3;
  role.MaxVit();
  EXPECT_EQ(role.currectVit, 100);
  EXPECT_FLOAT_EQ(shown, 1);
}

TEST_F(RoleVitals, AHungerStepComesAtTheFirstStepPastTheRoleRowsRate) {
  struct Case {
    int stomach;
    int quietSteps;
  };
  // The rate is a hundredth of Stomach in seconds. For 100 that is 1 s, and 32 steps reach it
  // without passing it, so the point goes on the 33rd; for 150 it is 1.5 s and the 49th.
  for (const Case c : {Case{100, 32}, Case{150, 48}}) {
    SCOPED_TRACE(c.stomach);
    RoleArgs row = RoleRow(100, 100);
    row.Stomach = c.stomach;
    SetRoleRow(row);
    RoleBase& role = FightingRole();
    // Drops whatever the start of the fight noted, so that only the hunger step is counted.
    hub_.lines.clear();
    Step(c.quietSteps);
    EXPECT_EQ(hub_.Count("hunger 0.990000"), 0u);
    Step();
    EXPECT_EQ(hub_.Count("hunger 0.990000"), 1u);
    EXPECT_FLOAT_EQ(role.hungerNum, 99);
    engine.Destroy(role.object());
    engine.FlushDestroyed();
  }
}

TEST_F(RoleVitals, AFedRoleStarvesAfterAHundredStepsAndTakesGrowingDamageSeventeenStepsLater) {
  RoleArgs row = RoleRow(100, 100);
  row.Stomach = 1;  // a hunger step in every physics step
  SetRoleRow(row);
  DamageNotingRole& role = FightingRole<DamageNotingRole>();
  ASSERT_EQ(role.HP100, 2);
  // One point per step takes the gauge from 100 to 1, the last value at which the role still
  // counts as fed.
  Step(99);
  EXPECT_FALSE(role.isHunger);
  EXPECT_FLOAT_EQ(role.hungerNum, 1);
  hub_.lines.clear();
  // The hundredth step empties the gauge, marks the role as starving and refills the gauge to 100
  // for the second stage. That is why "hunger 0" and "hunger 1" both appear in a single step.
  Step();
  EXPECT_TRUE(role.isHunger);
  EXPECT_FLOAT_EQ(role.hungerNum, 100);
  EXPECT_EQ(hub_.lines, (std::vector<std::string>{"hunger 0.000000", "message IamHunger 2.000000 2", "tip 1",
                                                  "hunger 1.000000", "netUI colour", "orange"}));
  hub_.lines.clear();
  // A starving role loses 6 points per step: 100 - 15 * 6 = 10, and the next step leaves 4.
  Step(15);
  EXPECT_FLOAT_EQ(role.hungerNum, 10);
  EXPECT_EQ(hub_.Count("warning"), 0u);
  Step();  // the gauge at 4: red bar and warning from here on
  EXPECT_EQ(hub_.Count("red"), 1u);
  EXPECT_EQ(hub_.Count("warning"), 1u);
  EXPECT_TRUE(role.hits.empty());
  // The first of these steps takes the gauge from 4 to -2, where it stays. Each of the six then
  // deals damage, 4 more than the last up to a limit of 20.
  Step(6);
  using Hit = DamageNotingRole::Hit;
  EXPECT_EQ(role.hits, (std::vector<Hit>{{4, "", 7, 0, 1}, {8, "", 7, 0, 1}, {12, "", 7, 0, 1}, {16, "", 7, 0, 1},
                                         {20, "", 7, 0, 1}, {20, "", 7, 0, 1}}));
  // One warning from the step that reached 4, and one from each of the six damage steps.
  EXPECT_EQ(hub_.Count("warning"), 7u);
  EXPECT_EQ(hub_.Count("message Hungering 1.000000 2"), 6u);
  EXPECT_FLOAT_EQ(role.hungerNum, -2);
}

TEST_F(RoleVitals, ATeamMatesCopyRaisesOnlyTheNetworkHalfOfItsHungerEvents) {
  RoleBase& mate = FightingRole();
  // The network game is switched on without naming this role as the main one, which makes it a
  // team-mate's copy.
  FightingNetworking::Instance().isUnet = true;
  mate.HungerTeach();
  EXPECT_FLOAT_EQ(mate.hungerNum, 1);
  // With a rate of 0 the very next step is a hunger step, and it takes the one point that
  // HungerTeach left.
  mate.hungerRate = 0;
  Step();
  EXPECT_TRUE(mate.isHunger);
  EXPECT_EQ(hub_.lines, (std::vector<std::string>{"netUI colour"}));
}

TEST_F(RoleVitals, HealthComesBackWhileStandingAndCanPassTheMaximum) {
  struct Case {
    const char* what;
    int steps;
    bool starving, moving, invincible;
    int hp;
  };
  // 52 steps pass the healing interval and 51 do not. HP100 is 4 for a row of 150, so 149 becomes
  // 153, above the maximum. The other cases last the full 52 steps but each breaks one condition.
  const Case cases[] = {
      {"1.625 s standing", 52, false, false, false, 153},
      {"1.59375 s standing", 51, false, false, false, 149},
      {"starving", 52, true, false, false, 149},
      {"moving", 52, false, true, false, 149},
      {"invincible", 52, false, false, true, 149},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRoleRow(RoleRow(150, 100));
    RoleBase& role = FightingRole();
    ASSERT_EQ(role.HP100, 4);
    role.currectHP = 149;
    role.isHunger = c.starving;
    role.hungerNum = 50;
    role.isInvincible = c.invincible;
    role.MoveWS = c.moving ? 1.0f : 0.0f;
    hub_.lines.clear();
    Step(c.steps);
    EXPECT_EQ(role.currectHP, c.hp);
    // The HUD gets health as a fraction of the maximum and not cut at 1: 153 / 150 = 1.02. Cases
    // without healing must not raise that value at all.
    EXPECT_EQ(hub_.Count("hp " + std::to_string(153.0f / 150)), c.hp == 153 ? 1u : 0u);
    engine.Destroy(role.object());
    engine.FlushDestroyed();
  }
}

}  // namespace
