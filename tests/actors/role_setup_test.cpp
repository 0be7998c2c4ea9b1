// The player role's binding to its rows, its fight set-up and what the set-up
// refuses, its tick, and its animator operations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/fighting_networking.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/actors/role_fixture.h"

namespace {

using roletest::HubJournal;
using roletest::kRole;
using roletest::RoleFixture;

class RoleSetUp : public RoleFixture {};

// The row's Hp and Vit are both the maximum and the starting value, so the two scales begin at 1.
// Binding alone does not enter the level; isInLevel stays false.
TEST_F(RoleSetUp, InitFillsHealthAndStaminaFromTheRoleRow) {
  SetRoleRow(RoleRow(150, 80));
  RoleBase& role = MakeRole();
  EXPECT_EQ(role.currectHP, 150);
  EXPECT_EQ(role.currectVit, 80);
  EXPECT_FLOAT_EQ(role.HPScale(), 1.0f);
  EXPECT_FLOAT_EQ(role.VitScale(), 1.0f);
  EXPECT_EQ(role.hungerNumHpIndex, 1);
  EXPECT_FALSE(role.isInLevel);
}

// A zero maximum would make the health and stamina bars divide by zero, so Init refuses it along
// with missing rows. A refused role must stay inert: later calls such as InitFightProps fail too,
// and no states are made.
TEST_F(RoleSetUp, InitRefusesARoleWithoutRowsOrWithEmptyHealthOrStamina) {
  struct Case {
    const char* what;
    bool roleRow;
    bool featureRow;
    int hp;
    int vit;
    const char* logged;
  };
  const Case cases[] = {
      {"no role row", false, true, 100, 100, "no row in the role table"},
      {"no feature row", true, false, 100, 100, "no row in the role-feature table"},
      {"Hp 0", true, true, 0, 100, "Hp (0)"},
      {"Vit 0", true, true, 100, 0, "Vit (0)"},
      {"Hp below 0", true, true, -5, 100, "Hp (-5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both tables are emptied in each pass, since a row left by the case before would hide the one
    // that is meant to be absent.
    data().RoleArgsDic.clear();
    data().roleFeatureDataDic.clear();
    if (c.roleRow) SetRoleRow(RoleRow(c.hp, c.vit));
    if (c.featureRow) data().roleFeatureDataDic[std::string(kRole)].Name = std::string(kRole);
    eng::LogCapture log;
    // The test calls Init itself here, so that it can check the returned value and the logged
    // reason together.
    RoleBase& role = MakeRole(roletest::ControllerText(), true, false);
    EXPECT_FALSE(role.Init(kRole));
    EXPECT_TRUE(log.Contains("\"C10001\" is refused", eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error));
    // Health stays 0 even where the role row is valid and only the feature row is absent, so Init
    // checks everything before it fills anything.
    EXPECT_EQ(role.currectHP, 0);
    // The bars read 0, never a NaN, for a role that was not bound.
    EXPECT_EQ(role.HPScale(), 0.0f);
    EXPECT_EQ(role.VitScale(), 0.0f);
    EXPECT_FALSE(role.InitFightProps());
    EXPECT_FALSE(role.HasStates());
  }
}

TEST_F(RoleSetUp, HealthStepDodgeAndHungerRateFollowTheRoleRow) {
  struct Case {
    int hp, luk, stomach;
    int hp100, dodge;
    float hungerRate;
  };
  // HP100 is 2 for each hundred of Hp begun: 100 gives 2, 101 and 200 give 4, 201 gives 6. The
  // dodge is half of Luk rounded down, so 15 gives 7 and 1 gives 0. The hunger rate is Stomach
  // over 100, so 150 gives 1.5.
  const Case cases[] = {
      {100, 15, 100, 2, 7, 1.0f}, {101, 0, 150, 4, 0, 1.5f}, {200, 1, 100, 4, 0, 1.0f}, {201, 40, 100, 6, 20, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Hp " + std::to_string(c.hp));
    RoleArgs row = RoleRow(c.hp, 100);
    row.Luk = c.luk;
    row.Stomach = c.stomach;
    SetRoleRow(row);
    RoleBase& role = MakeRole();
    role.InitFightProps();
    EXPECT_EQ(role.HP100, c.hp100);
    EXPECT_EQ(role.dodge, c.dodge);
    EXPECT_FLOAT_EQ(role.hungerRate, c.hungerRate);
  }
}

TEST_F(RoleSetUp, TheFightSetUpStacksTheIdleStateAndResetsTheFightValues) {
  RoleBase& role = MakeRole();
  // A value other than 0, so that the reset by the fight set-up can be seen.
  data().m_UserArgs.PickupGold = 40;
  role.InitFightProps();
  ASSERT_TRUE(role.HasStates());
  EXPECT_EQ(role.GetCurrectType(), StateTypeEnum::RI);
  EXPECT_NE(role.FindState(StateTypeEnum::RM), nullptr);
  EXPECT_EQ(data().m_UserArgs.PickupGold, 0);
  EXPECT_EQ(role.roleCode, "10001");
  EXPECT_FLOAT_EQ(role.walkVitTime, 0.6f);
  EXPECT_FLOAT_EQ(role.idleVitTime, 0.3f);
  EXPECT_FLOAT_EQ(role.idleHpTime, 1.6f);
  EXPECT_FLOAT_EQ(role.hungerNum, 100);
  // Stops the test before the reference is followed below if the hand bone was not found.
  ASSERT_TRUE(role.showWeaponPoint);
  EXPECT_EQ(role.showWeaponPoint->object().name(), "Bip001 R Hand");
  EXPECT_EQ(role.hideWeaponPoint->object().name(), "Bip001 Neck");
  // The local role hears the scene; a team-mate's copy does not.
  EXPECT_NE(role.GetComponent<eng::AudioListener>(), nullptr);
  // The mate goes through the networked set-up, which gives it states like the local role but must
  // not add a second listener to the scene.
  RoleBase& mate = MakeRole();
  mate.Net_InitFightProps("AK", "M4", 1, 1);
  EXPECT_TRUE(mate.HasStates());
  EXPECT_EQ(mate.GetComponent<eng::AudioListener>(), nullptr);
}

TEST_F(RoleSetUp, OnlyAFeatureRowWithBothIgnoreLayersTurnsTheirCollisionsOff) {
  struct Case {
    int a, b;
    bool ignored;
  };
  // A layer of 0 counts as not set. The cases use different layers because the collision settings
  // live in the shared physics world, where one case could otherwise see what another left.
  for (const Case c : {Case{20, 0, false}, Case{0, 21, false}, Case{22, 23, true}}) {
    SCOPED_TRACE(std::to_string(c.a) + "/" + std::to_string(c.b));
    RoleFeatureData& row = data().roleFeatureDataDic[std::string(kRole)];
    row.IgnoreLayer1 = c.a;
    row.IgnoreLayer2 = c.b;
    MakeRole().InitFightProps();
    // With one layer unset, the set one stands in for it, so 20/0 checks layer 20 against itself.
    // A set-up that wrongly took the single value for both would be caught here.
    const int a = c.a ? c.a : c.b;
    const int b = c.b ? c.b : c.a;
    EXPECT_EQ(eng::Physics::World().GetIgnoreLayerCollision(a, b), c.ignored);
  }
}

// Each case takes away one thing the set-up needs. It has to look for all of them before its first
// change, because a refusal must leave the gold, the weapons, the states and the listener as they
// were.
TEST_F(RoleSetUp, AFightSetUpThatLacksAPartIsRefusedWithOneErrorAndChangesNothing) {
  struct Case {
    const char* what;
    std::string controller;
    bool bones;
    std::array<std::string, 2> weapons;
    bool holder;
    const char* logged;
  };
  const std::string good = roletest::ControllerText();
  const std::string twoLayers = R"({"parameters": [], "layers": [{"states": [{"name": "Idle"}]}, {"states": []}]})";
  std::string noRevive = good;
  // The set-up looks the parameter up under exactly this spelling, so renaming it makes it
  // missing. Should the text no longer contain it, find returns npos and replace throws, which
  // fails the test instead of running the case on an intact controller.
  noRevive.replace(noRevive.find("Reveiv"), 6, "Revive");
  const Case cases[] = {
      {"no bones", good, false, {"AK", "M4"}, true, "no bone \"Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck\""},
      {"no controller", "", true, {"AK", "M4"}, true, "Animator has no controller"},
      {"two layers", twoLayers, true, {"AK", "M4"}, true, "has 2 layers"},
      {"no reload pose", roletest::ControllerText(false), true, {"AK", "M4"}, true, "no state \"M4_Reload\" on layer 1"},
      {"no revive trigger", noRevive, true, {"AK", "M4"}, true, "no parameter \"Reveiv\""},
      {"weapon without row", good, true, {"AK", "Nope"}, true, "weapon \"Nope\" has no row"},
      {"weapon without template", good, true, {"AK", "MP5"}, true, "no template \"Weapon\\Prefabs\\MP5\""},
      {"no weapon holder", good, true, {"AK", "M4"}, false, "no weapon holder tagged \"FpsGun\""},
  };
  // Gives MP5 a row but no template, so that its case gets past the row check and fails at the
  // template.
  AddWeaponRow("MP5", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data().m_UserArgs.equWeapon = c.weapons;
    data().m_UserArgs.PickupGold = 40;
    // The holder is looked up before it may be switched off. It has to be active again at the end
    // of the pass, or later cases would lack it as well.
    eng::Object* holder = engine.FindWithTag("FpsGun");
    if (holder) holder->SetActive(c.holder);
    RoleBase& role = MakeRole(c.controller, c.bones);
    eng::LogCapture log;
    EXPECT_FALSE(role.InitFightProps());
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("\"C10001\"", eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error));
    EXPECT_FALSE(role.HasStates());
    EXPECT_FALSE(role.isInLevel);
    EXPECT_TRUE(role.weaponDic.empty());
    EXPECT_EQ(role.HP100, 0);
    EXPECT_EQ(data().m_UserArgs.PickupGold, 40);
    EXPECT_EQ(role.GetComponent<eng::AudioListener>(), nullptr);
    if (holder) holder->SetActive(true);
  }
}

// The AK comes first and is valid, yet it must not be made either: both names are checked before
// the first weapon is built, so no half-armed copy is left behind.
TEST_F(RoleSetUp, ATeamMatesWeaponWithoutARowIsRefusedBeforeAnythingIsMade) {
  RoleBase& mate = MakeRole();
  eng::LogCapture log;
  EXPECT_FALSE(mate.Net_InitFightProps("AK", "Rocket", 3, 3));
  EXPECT_TRUE(log.Contains("weapon \"Rocket\" has no row", eng::LogLevel::Error));
  EXPECT_FALSE(mate.HasStates());
  EXPECT_FALSE(mate.isInLevel);
  EXPECT_TRUE(mate.weaponDic.empty());
  // Only the role's own weapon objects would be under the hand.
  EXPECT_EQ(mate.transform().Find(Define::B_WeaponBone)->childCount(), 0);
}

TEST_F(RoleSetUp, EveryRoleHearsTheWorldEventsWhileItLives) {
  RoleBase& role = MakeRole();
  KvEventCenter& hub = KvEventCenter::Instance();
  // One event of each kind the role listens to. Only BreakReloadByMoveRun carries an argument, the
  // role it concerns.
  auto sendAll = [&] {
    hub.SendEvent(ev::SunComing);
    hub.SendEvent(ev::MoonComing);
    hub.SendEvent(ev::RainComing);
    hub.SendEvent(ev::RainEnd);
    hub.SendEvent(ev::RainQuickEnd);
    hub.SendEvent(ev::GodKillYou);
    hub.SendEvent(ev::AmmoFull);
    hub.SendEvent(ev::BreakReloadByMoveRun, eng::Ref<RoleBase>(role));
  };
  {
    // The lightning's hit raises HUD events of its own, which nobody hears
    // here; the world events themselves must all be heard.
    eng::LogCapture log;
    sendAll();
    for (const char* name : {"SunComing", "MoonComing", "RainComing", "RainEnd", "RainQuickEnd", "GodKillYou",
                             "AmmoFull", "BreakReloadByMoveRun"}) {
      EXPECT_EQ(log.Count(std::string("--") + name + " is not Registered"), 0u) << name;
    }
  }
  // Destruction removes each of the eight, which the hub would report if it
  // had never been registered.
  eng::LogCapture log;
  // The flush completes the destruction while the capture is still open, so that a failed removal
  // would be logged into it.
  engine.Destroy(role.object());
  engine.FlushDestroyed();
  EXPECT_EQ(log.Count("RemoveListener Error"), 0u);
}

class RoleTick : public RoleFixture {};

// Notes the three vitals steps in their slots.
class TickJournalRole : public RoleBase {
 public:
  // None of the three overrides calls the base, so stamina, hunger and health stay as the test set
  // them and only the order of the calls is seen.
  void RunController() override { journal->push_back("Run"); }
  void HungerController() override { journal->push_back("Hunger"); }
  void HpRecovery() override { journal->push_back("Recovery"); }
  // Borrowed from the test. It must be set before the first tick and outlive the role, because the
  // overrides use it without a check.
  std::vector<std::string>* journal = nullptr;
};

TEST_F(RoleTick, AStartedFightRunsTheVitalsThenShowsStaminaThenTheTutorialStaminaAgain) {
  std::vector<std::string> journal;
  TickJournalRole& role = MakeRole<TickJournalRole>();
  role.journal = &journal;
  KvEventCenter::Instance().AddListener(ev::UpdateVit_0f, [&](float) { journal.push_back("UpdateVit"); });
  StartFight(role);
  // The tutorial flag adds a second Run after the stamina display, on top of the one among the
  // vitals.
  role.isNovice1 = true;
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Run", "Hunger", "Recovery", "UpdateVit", "Run"}));
}

// Outside a level, or with health at 0 or less, a tick does nothing, even in the tutorial. Before
// the fight starts the vitals wait, but stamina is still shown, and the tutorial's Run does not
// depend on the start.
TEST_F(RoleTick, WhatATickDoesDependsOnTheLevelTheFightStartAndHealth) {
  struct Case {
    const char* what;
    bool inLevel, started, novice;
    int hp;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"bound only", false, true, false, 100, {}},
      {"down", true, true, false, 0, {}},
      {"below zero", true, true, true, -3, {}},
      {"before the start", true, false, false, 100, {"UpdateVit"}},
      {"tutorial before the start", true, false, true, 100, {"UpdateVit", "Run"}},
  };
  // The listener is added once for all cases and writes through this pointer, which each pass aims
  // at its own journal.
  std::vector<std::string>* current = nullptr;
  KvEventCenter::Instance().AddListener(ev::UpdateVit_0f, [&](float) { current->push_back("UpdateVit"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> journal;
    current = &journal;
    TickJournalRole& role = MakeRole<TickJournalRole>();
    role.journal = &journal;
    // The full set-up runs first and the case's flags then overwrite its results, so each case
    // differs from a running fight only in those values.
    StartFight(role);
    role.isInLevel = c.inLevel;
    role.currectHP = c.hp;
    role.isNovice1 = c.novice;
    data().m_GameArgs.isStart = c.started;
    Step();
    EXPECT_EQ(journal, c.expected);
    // The role holds a pointer to this pass's journal, which is about to go out of scope, so it
    // must be gone before the next Step.
    engine.Destroy(role.object());
    engine.FlushDestroyed();
  }
}

TEST_F(RoleTick, AStickAxisMustPassTwoTenthsToMoveTheRole) {
  struct Case {
    float ws, ad;
    StateTypeEnum state;
  };
  // Each axis is compared on its own, by size and strictly: 0.2 on both axes still counts as rest,
  // while 0.21 or -0.21 on one alone is enough to move.
  const Case cases[] = {{0.2f, 0.2f, StateTypeEnum::RI},  {0.21f, 0, StateTypeEnum::RM},
                        {0, -0.21f, StateTypeEnum::RM},   {-0.2f, 0.2f, StateTypeEnum::RI},
                        {0, 0, StateTypeEnum::RI}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ws) + ", " + std::to_string(c.ad));
    RoleBase& role = MakeRole();
    StartFight(role);
    // Starts each case from the moving state, so that ending in RI shows the role going back to
    // idle and not merely staying there.
    role.MoveWS = 0.5f;
    Step();
    ASSERT_EQ(role.GetCurrectType(), StateTypeEnum::RM);
    role.MoveWS = c.ws;
    role.MoveAD = c.ad;
    Step();
    EXPECT_EQ(role.GetCurrectType(), c.state);
    engine.Destroy(role.object());
    engine.FlushDestroyed();
  }
}

// The check needs an empty clip and a reserve to fill it from; running, grenade mode or a reload
// pose each hold it back.
TEST_F(RoleTick, EveryHundredAndFiftiethFrameAnEmptyClipIsReloadedUnlessSomethingStopsIt) {
  struct Case {
    const char* what;
    int clip, ammo;
    bool run, grenade, reloadPose;
    bool reloads;
  };
  const Case cases[] = {
      {"empty clip", 0, 10, false, false, false, true},
      {"cartridges left", 5, 10, false, false, false, false},
      {"no reserve", 0, 0, false, false, false, false},
      {"running", 0, 10, true, false, false, false},
      {"grenade mode", 0, 10, false, true, false, false},
      {"already reloading", 0, 10, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoleBase& role = MakeRole();
    StartFight(role);
    role.currectWeapon = LooseWeapon("AK", c.clip, c.ammo);
    role.SetIsRun(c.run);
    role.IsUseGrenade = c.grenade;
    if (c.reloadPose) role.myAnim->Play("AK_Reload", 1);
    // The frame counter runs on from earlier cases, so the loop steps up to the frame before the
    // next multiple of 150. From frame 7, for example, it takes 142 steps to reach 149. NeedReload
    // must stay false on the way.
    while ((eng::Time::frameCount() + 1) % 150 != 0) {
      Step();
      EXPECT_FALSE(role.NeedReload) << "frame " << eng::Time::frameCount();
    }
    // Played again right before the deciding frame, as the many steps since the first call may
    // have carried the animator out of the pose.
    if (c.reloadPose) role.myAnim->Play("AK_Reload", 1);
    Step();
    EXPECT_EQ(role.NeedReload, c.reloads);
    engine.Destroy(role.object());
    engine.FlushDestroyed();
  }
}

class RoleAnimator : public RoleFixture {};

TEST_F(RoleAnimator, ALayerFadesInTenStepsOfATenthThenSettles) {
  for (int value : {1, 0}) {
    SCOPED_TRACE(value);
    RoleBase& role = MakeRole();
    const float before = role.myAnim->GetLayerWeight(1);
    role.SetAnimatorWeight(1, value);
    std::vector<float> seen{before};
    for (int frame = 0; frame < 40; ++frame) {
      Step();
      const float w = role.myAnim->GetLayerWeight(1);
      // A tenth may last several frames, so only changes of the weight are kept. The small
      // tolerance ignores rounding.
      if (std::abs(w - seen.back()) > 1e-6f) seen.push_back(w);
    }
    // The weights the fade sets, frame by frame, repeats dropped: the tenth
    // weight (0.9 or 0.1) and the target are set in the same frame, after
    // the tenth wait, so only the target shows.
    std::vector<float> expected{before};
    // Fading in gives 0, 0.1 and so on up to 0.8, then 1; fading out gives 1, 0.9 and so on down
    // to 0.2, then 0. A fade starts from its own end value, so a layer already at 0 first jumps to
    // 1 when it fades out.
    for (int k = 0; k <= 10; ++k) {
      if (k == 9) continue;
      const float w = k == 10 ? static_cast<float>(value) : value ? 0.1f * static_cast<float>(k) : 1 - 0.1f * static_cast<float>(k);
      if (std::abs(w - expected.back()) > 1e-6f) expected.push_back(w);
    }
    // The sizes must agree before the loop below indexes both lists with the same counter.
    ASSERT_EQ(seen.size(), expected.size()) << testing::PrintToString(seen);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << i;
    engine.Destroy(role.object());
    engine.FlushDestroyed();
  }
}

TEST_F(RoleAnimator, TheEndOfALevelIntroFadesTheWeaponLayerIn) {
  RoleBase& role = MakeRole();
  role.WaitWar();
  // Five steps land in the middle of the fade and fifteen lie past its end, which tells a fade
  // from a jump.
  Step(5);
  EXPECT_GT(role.myAnim->GetLayerWeight(1), 0);
  EXPECT_LT(role.myAnim->GetLayerWeight(1), 1);
  Step(10);
  EXPECT_FLOAT_EQ(role.myAnim->GetLayerWeight(1), 1);
}

TEST_F(RoleAnimator, AReloadPoseJumpsStraightToTheIdlePoseOfTheWeaponInHand) {
  RoleBase& role = MakeRole();
  role.currectWeapon = LooseWeapon("AK", 0, 10);
  // An idle pose is left alone even when it belongs to a weapon other than the one in hand. Only a
  // reload pose is replaced.
  role.myAnim->Play("M4_Idle", 1);
  role.IsPlayerReloadAnimator();
  EXPECT_TRUE(role.IsPlayAnimtor(1, "M4_Idle"));
  role.myAnim->Play("AK_Reload", 1);
  role.IsPlayerReloadAnimator();
  EXPECT_TRUE(role.IsPlayAnimtor(1, "AK_Idle"));
  EXPECT_FALSE(role.IsPlayAnimtor(7, "AK_Idle"));
}

TEST_F(RoleAnimator, TheWeaponInHandEquipsSetsTheSpeedAndAsksForAReloadWhenItsClipIsEmpty) {
  SetRoleRow(RoleRow(100, 100));
  RoleBase& role = MakeRole();
  WeaponBase& heavy = LooseWeapon("M4", 0, 10, 12);
  role.currectWeaponIndex = 1;
  role.setCurrectWeapon(heavy);
  EXPECT_EQ(role.currectWeapon.get(), &heavy);
  EXPECT_EQ(role.currectWeaponName, "M4");
  EXPECT_EQ(role.currectWeaponIndex, 0);
  EXPECT_TRUE(role.myAnim->GetBool("M4"));
  EXPECT_TRUE(role.NeedReload);
  // The float literal keeps the division from being cut to whole numbers: 3000 / 84 / 10 is about
  // 3.57.
  EXPECT_FLOAT_EQ(role.MoveSpeed(), 50.0f * 60 / 84 / 10);
  WeaponBase& loaded = LooseWeapon("AK", 30, 10);
  role.setCurrectWeapon(loaded);
  // The flag from the empty M4 must not carry over to a loaded weapon. The index goes from 1 to 0
  // with the first call and back to 1 with this one.
  EXPECT_FALSE(role.NeedReload);
  EXPECT_EQ(role.currectWeaponIndex, 1);
}

TEST_F(RoleAnimator, TheLocalRoleIsTheOnlyRoleOfASingleGameOrTheNetworksMainRole) {
  RoleBase& role = MakeRole();
  RoleBase& mate = MakeRole();
  FightingNetworking& net = FightingNetworking::Instance();
  EXPECT_TRUE(role.IsLocalRole());
  EXPECT_TRUE(mate.IsLocalRole());
  // Without a network both roles count as local. Once it is on, only the role whose object is
  // MainRole does.
  net.isUnet = true;
  net.MainRole = role.object();
  EXPECT_TRUE(role.IsLocalRole());
  EXPECT_FALSE(mate.IsLocalRole());
}

}  // namespace
