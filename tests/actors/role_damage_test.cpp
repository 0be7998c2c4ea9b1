// The player role takes hits, dodges, catches debuffs, dies and comes back;
// in network play the host decides and the other devices replay.
#include <string>

#include "effects/time_light_system.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "tests/actors/role_fight_fixture.h"
#include "tests/support/asset_folder.h"

namespace {

using roledamagetest::RoleFight;

// One hit against a role with the given dodge chance and a fixed roll. The hit misses when cause
// is 0 and roll is at most dodge: with a chance of 7, a roll of 7 misses and 8 lands.
struct DodgeCase {
  int dodge;
  int cause;
  int roll;
  bool dodged;
};

class RoleDodge : public RoleFight, public ::testing::WithParamInterface<DodgeCase> {};

TEST_P(RoleDodge, OnlyAnEnemyAttackRolledAtOrBelowTheDodgeChanceMisses) {
  const DodgeCase c = GetParam();
  RoleBase& role = MakeRole("C10001", 100, c.dodge);
  NextRollIs(c.roll);
  // DoDamage returns whether the hit was applied, so a dodge gives false, leaves the 100 health
  // whole and floats "Dodge". A hit that lands takes 10 and floats nothing.
  EXPECT_EQ(role.DoDamage(10, "Zombie01", 1, 0, c.cause), !c.dodged);
  EXPECT_EQ(role.currectHP, c.dodged ? 100 : 90);
  EXPECT_EQ(spy.floating, c.dodged ? std::vector<std::string>{"Dodge"} : std::vector<std::string>{});
}

// The rows with causes 1 to 4 use a roll of 1, which would dodge under cause 0, so they show that
// the cause alone rules the dodge out. A chance of 0 is not met even by a roll of 1.
INSTANTIATE_TEST_SUITE_P(Rolls, RoleDodge,
                         ::testing::Values(DodgeCase{7, 0, 7, true}, DodgeCase{7, 0, 8, false},
                                           DodgeCase{7, 1, 1, false}, DodgeCase{7, 2, 1, false},
                                           DodgeCase{7, 3, 1, false}, DodgeCase{7, 4, 1, false},
                                           DodgeCase{0, 0, 1, false}, DodgeCase{50, 0, 50, true},
                                           DodgeCase{50, 0, 51, false}));

// attackType is the fourth argument of DoDamage and picks the debuff. buff is the one looked for
// afterwards, and buffed tells whether it should have started.
struct DebuffCase {
  const char* role;
  int attackType;
  const char* shown;  // floating message, or empty
  bool buffed;
  BuffType buff;
};

class RoleDebuff : public RoleFight, public ::testing::WithParamInterface<DebuffCase> {};

TEST_P(RoleDebuff, AnAttackStartsItsDebuffUnlessTheRoleIsImmuneAndAlwaysHurts) {
  const DebuffCase c = GetParam();
  // Stealing needs gold to take. With an empty purse the attack type 4 rows would start no debuff
  // and float no message, whether the role is immune or not.
  RecorderCenter::Instance().AddGold(100);
  RoleBase& role = MakeRole(c.role);
  // A name left from before makes an overwrite visible: only a poison that really starts may
  // replace it with the new attacker's name.
  role.poisoningName = "Earlier";
  EXPECT_TRUE(role.DoDamage(10, "Zombie01", 1, c.attackType, 0));
  // The hit takes 10 from 100 in each case, immune or not. A poison that starts takes 4 more
  // within the same call, hence 86.
  EXPECT_EQ(role.currectHP, role.HasBuff(BuffType::Poisoning) ? 86 : 90);  // a poison ticks at once
  EXPECT_EQ(role.HasBuff(c.buff), c.buffed);
  EXPECT_EQ(spy.floating, std::string(c.shown).empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.shown});
  EXPECT_EQ(role.poisoningName, c.buff == BuffType::Poisoning && c.buffed ? "Zombie01" : "Earlier");
}

// Immunity belongs to a role and a debuff together: C10024 refuses SubSpeed yet still catches
// BrokenTendon. C10014 floats "Poisoning" where the other immune roles float "Immune". Attack type
// 6 starts no BrokenTendon and floats nothing.
INSTANTIATE_TEST_SUITE_P(
    Roles, RoleDebuff,
    ::testing::Values(DebuffCase{"C10001", 1, "", true, BuffType::SubSpeed},
                      DebuffCase{"C10024", 1, "Immune", false, BuffType::SubSpeed},
                      DebuffCase{"C10008", 2, "Immune", false, BuffType::GrowBlind},
                      DebuffCase{"C10001", 3, "", true, BuffType::Dizzy},
                      DebuffCase{"C10016", 3, "Immune", false, BuffType::Dizzy},
                      DebuffCase{"C10007", 4, "Immune", false, BuffType::StealMoney},
                      DebuffCase{"C10001", 4, "", true, BuffType::StealMoney},
                      DebuffCase{"C10001", 5, "", true, BuffType::Poisoning},
                      DebuffCase{"C10014", 5, "Poisoning", false, BuffType::Poisoning},
                      DebuffCase{"C10024", 8, "", true, BuffType::BrokenTendon},
                      DebuffCase{"C10001", 6, "", false, BuffType::BrokenTendon}));

// With no gold to take, the theft is dropped silently, without the "Immune" message, but the blow
// itself still counts and takes its 10 health.
TEST_F(RoleFight, AThiefFindsNothingInAnEmptyPurse) {
  RoleBase& role = MakeRole();
  EXPECT_TRUE(role.DoDamage(10, "Zombie01", 1, 4, 0));
  EXPECT_FALSE(role.HasBuff(BuffType::StealMoney));
  EXPECT_TRUE(spy.floating.empty());
  EXPECT_EQ(role.currectHP, 90);
}

// Each state is cleared before the next is set, so each refusal has one cause. The hits carry
// attack type 1, which would start SubSpeed, so the missing buff shows that a refused hit stops
// before its debuff as well as its damage.
TEST_F(RoleFight, InvincibleUnhurtableOrClientRolesIgnoreHits) {
  RoleBase& role = MakeRole();
  role.isInvincible = true;
  EXPECT_FALSE(role.DoDamage(10, "Zombie01", 1, 1, 0));
  role.isInvincible = false;
  role.OnBossKilled();
  EXPECT_FALSE(role.DoDamage(10, "Zombie01", 1, 1, 0));
  // OnBossKilled leaves the role unhurtable through noHurt. Unless it is cleared here, the next
  // refusal would prove nothing about network play.
  role.noHurt = false;
  FightingNetworking::Instance().isUnet = true;
  EXPECT_FALSE(role.DoDamage(10, "Zombie01", 1, 1, 0));
  EXPECT_EQ(role.currectHP, 100);
  EXPECT_FALSE(role.HasBuff(BuffType::SubSpeed));
  EXPECT_TRUE(spy.events.empty());
}

TEST_F(RoleFight, AHitThatLeavesTheRoleStandingJumpsTheCrosshairAndGoesOnTheLocalHud) {
  RoleBase& role = MakeRole();
  role.DoDamage(30, "Zombie01", 1, 0, 0);
  // The whole list is compared, so an extra event or another order fails too: the health bar is
  // updated first, then the hurt animation, then the crosshair.
  EXPECT_EQ(spy.events, (std::vector<std::string>{"UpdateHp_0f", "ShowDodamageAni", "EnlargeCorssHairBody_0i_1b"}));
  EXPECT_FALSE(role.netDie);
}

TEST_F(RoleFight, TheDamageWatcherHearsEachAppliedHitWithItsAttackerAndNothingElse) {
  RoleBase& role = MakeRole("C10001", 100, 50);
  std::vector<std::string> heard;
  role.damageWatcher = [&](int damage, std::string_view enemy) {
    // Health is read inside the callback to pin down the moment of the call: the watcher runs
    // after the damage has been subtracted, so the first entry reads 70 and not 100.
    heard.push_back(std::string(enemy) + " " + std::to_string(damage) + " hp " + std::to_string(role.currectHP));
  };
  NextRollIs(50);
  role.DoDamage(10, "30001", 1, 0, 0);  // dodged
  NextRollIs(51);
  role.DoDamage(30, "30001", 1, 0, 0);
  // No roll is prepared for this hit because cause 2 cannot be dodged.
  role.DoDamage(8, "Trap", 4, 8, 2);
  NextRollIs(51);
  role.DoDamage(70, "40009", 1, 0, 0);  // the fall: the role is invincible from here
  NextRollIs(51);
  role.DoDamage(5, "40009", 1, 0, 0);
  // The watcher gets the full damage of the blow, not just the health that was left: 62 less 70
  // gives -8. The dodged first hit and the refused last one leave no entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"30001 30 hp 70", "Trap 8 hp 62", "40009 70 hp -8"}));
}

// kills is the count expected under the attacker's name followed by "Kill". It stays 0 on levels
// 2001 and Net2004 and for an attacker without a name, while the death itself is counted in each
// row.
struct DeathRecordCase {
  const char* level;
  const char* enemy;
  int kills;
};

class RoleDeathRecords : public RoleFight, public ::testing::WithParamInterface<DeathRecordCase> {};

TEST_P(RoleDeathRecords, EveryDeathCountsAndAMonsterOrHazardOutsideDefenceCountsItsKill) {
  const DeathRecordCase c = GetParam();
  DataCenter::Instance().m_UserArgs.levelXmlName = c.level;
  RoleBase& role = MakeRole();
  // A blow of 150 against 100 health overshoots, so the health left also shows whether the value
  // is cut off at zero. The last argument, 2, must come back as the cause of death.
  role.DoDamage(150, c.enemy, 4, 0, 2);
  EXPECT_EQ(Record("DeadNumber"), 1);
  EXPECT_EQ(Record(std::string(c.enemy) + "Kill"), c.kills);
  EXPECT_EQ(role.currectHP, -50);  // not clamped
  EXPECT_EQ(spy.deadCauses, std::vector<int>{2});
}

INSTANTIATE_TEST_SUITE_P(Levels, RoleDeathRecords,
                         ::testing::Values(DeathRecordCase{"1001", "Zombie01", 1}, DeathRecordCase{"2001", "Zombie01", 0},
                                           DeathRecordCase{"Net2004", "Zombie01", 0}, DeathRecordCase{"1001", "Oil", 1},
                                           DeathRecordCase{"1001", "Trap", 1}, DeathRecordCase{"Net2004", "Trap", 0},
                                           DeathRecordCase{"1001", "", 0}));

TEST_F(RoleFight, ASinglePlayerDeathTintsTheSceneEndsTheDebuffsAndCannotRepeat) {
  TimeLightSystem& light = engine.CreateObject("Light").AddComponent<TimeLightSystem>();
  RoleBase& role = MakeRole();
  role.addBuff(BuffType::Dizzy);
  EXPECT_TRUE(role.DoDamage(100, "Zombie01", 1, 0, 0));
  EXPECT_TRUE(role.netDie);
  EXPECT_TRUE(role.isInvincible);
  EXPECT_TRUE(light.IsDeadRed());
  // The death marks the debuff as killed but does not take it out of buffDic at once. The lookup
  // with at would throw if the entry were already gone.
  EXPECT_TRUE(role.buffDic.at(BuffType::Dizzy)->killed());
  // The fall made the role invincible, so a second deadly blow is refused and neither the death
  // panel nor the death count sees it twice.
  EXPECT_FALSE(role.DoDamage(100, "Zombie01", 1, 0, 0));
  EXPECT_EQ(spy.deadCauses, std::vector<int>{0});
  EXPECT_EQ(Record("DeadNumber"), 1);
}

TEST_F(RoleFight, AMissingLightingSystemIsReportedOnceAndTheDeathGoesOn) {
  // Destroying takes effect in the frame that follows, so that frame must run before the roles are
  // hit. From then on no lighting system is left to find.
  engine.Destroy(engine.CreateObject("GoneLight").AddComponent<TimeLightSystem>().object());
  engine.RunFrame(0.02f);
  eng::LogCapture log;
  RoleBase& first = MakeRole();
  RoleBase& second = MakeRole("C10002");
  first.DoDamage(100, "Zombie01", 1, 0, 0);
  second.DoDamage(100, "Zombie01", 1, 0, 0);
  // Two roles die but one report is logged, so the report is not repeated for each role. Both
  // deaths still reach the panel.
  EXPECT_EQ(log.Count("no lighting system"), 1u);
  EXPECT_EQ(spy.deadCauses, (std::vector<int>{0, 0}));
}

TEST_F(RoleFight, TheSelfRevivingRoleSkipsTheDeathPanelAndComesBackFull) {
  TimeLightSystem& light = engine.CreateObject("Light").AddComponent<TimeLightSystem>();
  RoleBase& role = MakeRole("C10022");
  // The armed flag is what turns this death into a self-revive. It is used up by the death, so
  // another one needs it armed again.
  role.isRevive = true;
  role.DoDamage(120, "Zombie01", 1, 0, 0);
  EXPECT_TRUE(spy.deadCauses.empty());
  EXPECT_FALSE(light.IsDeadRed());
  EXPECT_FALSE(role.isRevive);
  EXPECT_TRUE(spy.Saw("TimeSystemUI_ResTime"));
  // Skipping the panel does not skip the statistics: the death is counted although the role gets
  // up by itself.
  EXPECT_EQ(Record("DeadNumber"), 1);
  RunSeconds(3.1f);
  EXPECT_EQ(role.currectHP, 100);
  EXPECT_FALSE(role.netDie);
  // Full health comes back before the protection ends. The role stays invincible for a further 4.5
  // s, which the 4.6 s run below outlasts.
  EXPECT_TRUE(role.isInvincible);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_TRUE(spy.Saw("RevivePash "));
  EXPECT_EQ(spy.messages.back(), "MaxHpRevive");
  RunSeconds(4.6f);
  EXPECT_FALSE(role.isInvincible);
}

// The death panel's revive: 2.5 s, slow motion for the 0.5-s rise, then full
// health and 4.5 s more of invincibility with layers 8 and 12 apart.
TEST_F(RoleFight, ThePanelReviveSlowsTheRiseAndKeepsTheLayersApartWhileInvincible) {
  RoleBase& role = MakeRole();
  role.DoDamage(100, "Zombie01", 1, 0, 0);
  role.Revive();
  // This stops 0.1 s into the rise, where the slow motion and the layer change are both in force
  // and the role still counts as dead.
  RunSeconds(2.6f);
  EXPECT_EQ(eng::Time::timeScale(), 0.2f);
  EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(8, 12));
  EXPECT_TRUE(role.netDie);
  engine.RunFrames(125, 0.02f);  // 0.5 s of game time at 0.2
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(role.currectHP, 100);
  EXPECT_FALSE(role.netDie);
  RunSeconds(4.6f);
  EXPECT_FALSE(role.isInvincible);
  EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(8, 12));
}

TEST_F(RoleFight, ThePanelReviveEndsTheSlowMotionEvenWhenSelfReviveIsArmedDuringTheRise) {
  RoleBase& role = MakeRole("C10022");
  role.DoDamage(100, "Zombie01", 1, 0, 0);
  role.Revive();
  RunSeconds(2.6f);
  // The flag changes after the slow motion has begun. Ending the rise must restore the time scale
  // even so; a decision that read the flag afresh at that point could leave the game slow.
  role.isRevive = true;
  // At a scale of 0.2, 130 frames of 0.02 s are 2.6 s of real time but 0.52 s of game time, just
  // enough for the 0.5-s rise.
  engine.RunFrames(130, 0.02f);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(role.currectHP, 100);
}

TEST_F(RoleFight, ARoleWhoKeepsCollisionsRevivesWithoutTouchingTheLayers) {
  // The role is named in the user's arguments as well as in MakeRole, so the chosen role and the
  // created one agree.
  DataCenter::Instance().m_UserArgs.currectRole = "C10031";
  RoleBase& role = MakeRole("C10031");
  role.DoDamage(100, "Zombie01", 1, 0, 0);
  role.Revive();
  RunSeconds(2.6f);
  // This is the same moment at which another role's revive has layers 8 and 12 apart.
  EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(8, 12));
}

// A revive cut off halfway must not leave the game in slow motion or the
// layers apart for the next fight.
enum class CutOff { LeavingTheFight, DestroyingTheRole };

class RoleReviveCutOff : public RoleFight, public ::testing::WithParamInterface<CutOff> {};

TEST_P(RoleReviveCutOff, RestoresTheTimeScaleAndTheLayers) {
  RoleBase& role = MakeRole();
  role.DoDamage(100, "Zombie01", 1, 0, 0);
  role.Revive();
  RunSeconds(2.6f);
  // The cut must fall inside the slow rise. Without this check the expectations at the end could
  // pass merely because nothing had been changed yet.
  ASSERT_EQ(eng::Time::timeScale(), 0.2f);
  if (GetParam() == CutOff::LeavingTheFight) {
    // No frame runs between this event and the checks, so the clean-up must happen while the event
    // is being handled.
    KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
  } else {
    engine.Destroy(role.object());
    // The object is destroyed during this frame, and the clean-up has to come with it, since the
    // revive sequence can no longer reach its own end.
    engine.RunFrame(0.02f);
  }
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(8, 12));
}

INSTANTIATE_TEST_SUITE_P(Ways, RoleReviveCutOff, ::testing::Values(CutOff::LeavingTheFight, CutOff::DestroyingTheRole));

TEST_F(RoleFight, FeatureLayerPairsHoldForTheFightThroughARevive) {
  // This is the pair that a revive separates and later joins again. Once it is held for the fight,
  // the end of the invincibility must leave it apart.
  RoleBase::IgnoreLayersForFight(8, 12);
  RoleBase::IgnoreLayersForFight(9, 10);
  RoleBase::IgnoreLayersForFight(0, 10);
  // A pair that includes layer 0 is not applied, unlike the two pairs above.
  EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(0, 10));
  RoleBase& role = MakeRole();
  role.DoDamage(100, "Zombie01", 1, 0, 0);
  role.Revive();
  RunSeconds(2.6f);
  engine.RunFrames(125, 0.02f);  // the slow rise
  RunSeconds(4.6f);
  EXPECT_FALSE(role.isInvincible);
  EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(8, 12));
  EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(9, 10));
  // Leaving the fight is what releases the held pairs, so they do not carry over into the next
  // one.
  KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
  EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(8, 12));
  EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(9, 10));
}

// The role's animator: its fourth layer carries the fall and the rise, whose
// triggers the role controllers name "Dead" and "Reveiv".
TEST_F(RoleFight, TheFallAndTheRisePlayOnTheFourthAnimatorLayer) {
  testsupport::AssetFolder assets;
  // The fourth layer has index 3 and starts with weight 0, so the expected weight of 1 after the
  // fall must come from the role's code. Each trigger leads on from one state only, which makes
  // the order Standing, Down, Rising.
  assets.Write("Role/Animators/Body.controller", R"({
    "parameters": [{"name": "Dead", "type": "Trigger"}, {"name": "Reveiv", "type": "Trigger"}],
    "layers": [
      {"name": "Base", "states": [{"name": "Idle", "loop": true}]},
      {"name": "Arms", "states": [{"name": "Idle", "loop": true}]},
      {"name": "Legs", "states": [{"name": "Idle", "loop": true}]},
      {"name": "Death", "weight": 0, "states": [
        {"name": "Standing", "loop": true, "transitions": [{"to": "Down", "conditions": [{"parameter": "Dead"}]}]},
        {"name": "Down", "loop": true, "transitions": [{"to": "Rising", "conditions": [{"parameter": "Reveiv"}]}]},
        {"name": "Rising", "loop": true}]}]})");
  // The root has to change before SetController, which looks the controller up by its path below
  // that root.
  engine.Module<eng::Resources>().SetRoot(assets.root());
  RoleBase& role = MakeRole();
  eng::Animator& anim = role.object().AddComponent<eng::Animator>();
  anim.SetController("Role/Animators/Body");
  role.myAnim = &anim;
  role.DoDamage(100, "Zombie01", 1, 0, 0);
  // The death only sets the trigger; the animator needs a frame to move from Standing to Down.
  engine.RunFrame(0.02f);
  EXPECT_EQ(anim.GetLayerWeight(3), 1.0f);
  EXPECT_TRUE(anim.IsName("Down", 3));
  role.Revive();
  RunSeconds(2.6f);
  EXPECT_TRUE(anim.IsName("Rising", 3));
  engine.RunFrames(130, 0.02f);  // the slow rise
  // With the weight back at 0, the death layer no longer covers the poses of the layers below it.
  EXPECT_EQ(anim.GetLayerWeight(3), 0.0f);
}

TEST_F(RoleFight, DoDamageIeShieldsTheRoleForOneSecond) {
  RoleBase& role = MakeRole();
  role.StartSequence(role.DoDamageIe());
  // The shield is up before a frame has run, so StartSequence carries out the first step of the
  // sequence at once.
  EXPECT_TRUE(role.isInvincible);
  RunSeconds(1.1f);
  EXPECT_FALSE(role.isInvincible);
}

// ---- network play ----

TEST_F(RoleFight, OnTheHostTheFirstDeathOpensTreatmentAndTheLastEndsTheMatch) {
  RoleBase& mine = MakeRole("C10001");
  RoleBase& mate = MakeRole("C10002");
  MakeNetwork(true, mine, mate);
  mine.DoDamage(100, "Zombie01", 1, 0, 0);
  EXPECT_EQ(spy.revivePre, std::vector<eng::NetworkInstanceId>{mine._netId});
  ASSERT_EQ(spy.cameraFollows.size(), 1u);
  // The player who fell goes on watching through the team-mate still standing. A fallen team-mate
  // leaves the camera alone, so the count stays at 1 below.
  EXPECT_EQ(spy.cameraFollows[0].get(), &mate.object());
  EXPECT_TRUE(spy.deadCauses.empty());
  mate.DoDamage(100, "Trap", 4, 8, 2);
  EXPECT_EQ(spy.revivePre, (std::vector<eng::NetworkInstanceId>{mine._netId, mate._netId}));
  EXPECT_EQ(spy.cameraFollows.size(), 1u);  // the team-mate's death moves no camera here
  // The match ends with the cause of the last death, 2 from the trap, and not with the 0 of the
  // first one.
  EXPECT_EQ(spy.deadCauses, std::vector<int>{2});
  EXPECT_EQ(spy.damageMirrors, (std::vector<eng::NetworkInstanceId>{mine._netId, mate._netId}));
  // The statistics are this player's own deaths only.
  EXPECT_EQ(Record("DeadNumber"), 1);
  EXPECT_EQ(Record("Zombie01Kill"), 1);
}

TEST_F(RoleFight, AClientReplaysTheHostsHitsAndEndsTheMatchAtTheLastDeath) {
  RoleBase& mine = MakeRole("C10001");
  RoleBase& mate = MakeRole("C10002");
  MakeNetwork(false, mine, mate);
  // The first argument is the health left after the host's hit, not the damage: -20 means dead, 40
  // wounded and 0 dead. The debuff of attack type 1 is replayed even with a deadly hit.
  mate.NetDoDamage(-20, "Zombie01", false, 1, 1, 0);
  EXPECT_TRUE(mate.netDie);
  EXPECT_TRUE(mate.HasBuff(BuffType::SubSpeed));
  EXPECT_EQ(spy.revivePre, std::vector<eng::NetworkInstanceId>{mate._netId});
  EXPECT_TRUE(spy.cameraFollows.empty());
  EXPECT_FALSE(spy.Saw("ShowDodamageAni"));
  // A team-mate's death opens the treatment but stays out of this player's statistics, camera and
  // hurt animation.
  EXPECT_EQ(Record("DeadNumber"), 0);
  mine.NetDoDamage(40, "Zombie01", false, 1, 0, 0);
  EXPECT_TRUE(spy.Saw("ShowDodamageAni"));
  EXPECT_FALSE(spy.Saw("EnlargeCorssHairBody_0i_1b"));
  // The team-mate is already down, so this death is the last one and ends the match with its
  // cause, 3.
  mine.NetDoDamage(0, "Zombie01", false, 1, 0, 3);
  EXPECT_EQ(spy.deadCauses, std::vector<int>{3});
  EXPECT_EQ(Record("DeadNumber"), 1);
  // Only the host passes hits on. A client that mirrored a replayed hit would send it round again.
  EXPECT_TRUE(spy.damageMirrors.empty());
}

TEST_F(RoleFight, APlayerLeavingEndsTheMatchOnlyWhenEveryoneLeftIsDown) {
  RoleBase& mine = MakeRole("C10001");
  RoleBase& mate = MakeRole("C10002");
  MakeNetwork(true, mine, mate);
  mine.UpdateIsAllDie();
  EXPECT_TRUE(spy.deadCauses.empty());
  mine.netDie = true;
  // The team-mate who was still standing leaves, so everyone remaining is down and the same call
  // that did nothing before now ends the match.
  FightingNetworking::Instance().allRoleDic.erase(mate._netId);
  mine.UpdateIsAllDie();
  EXPECT_EQ(spy.deadCauses, std::vector<int>{0});
  // An empty list must not count as everyone being down, although no standing role can be found in
  // it. The number of endings therefore stays at 1.
  FightingNetworking::Instance().allRoleDic.clear();
  mine.UpdateIsAllDie();
  EXPECT_EQ(spy.deadCauses.size(), 1u);
}

TEST_F(RoleFight, ATreatedRoleComesBackWithThirtyHealthWhateverItsMaximum) {
  RoleBase& mine = MakeRole("C10001", 20);
  RoleBase& mate = MakeRole("C10002");
  MakeNetwork(true, mine, mate);
  mine.DoDamage(50, "Zombie01", 1, 0, 0);
  // The death has already moved the camera to the team-mate. Clearing the list leaves just the
  // move back to the own role, which the treatment makes as soon as it starts.
  spy.cameraFollows.clear();
  mine.StartSequence(mine.NetTreatment());
  ASSERT_EQ(spy.cameraFollows.size(), 1u);
  EXPECT_EQ(spy.cameraFollows[0].get(), &mine.object());
  // Hunger is set after the treatment has started, so it has to be cleared at the end of the
  // sequence; clearing it at the start would leave it set.
  mine.isHunger = true;
  RunSeconds(3.1f);
  // The 30 health is a fixed amount and is not held to the maximum of 20.
  EXPECT_EQ(mine.currectHP, 30);
  EXPECT_FALSE(mine.netDie);
  EXPECT_EQ(spy.messages.back(), "Treatment");
  // Fed again, but only just: the gauge starts starving at the next step.
  EXPECT_FALSE(mine.isHunger);
  EXPECT_EQ(mine.hungerNum, 1.0f);
  RunSeconds(4.6f);
  EXPECT_FALSE(mine.isInvincible);
}

}  // namespace
