// Reload, refill and weapon change: the local reload's timeline, what a
// team-mate's copy does and does not do, the replays of the owner's reload
// and weapon change, and showing and hiding the weapon.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/actors/role_weapon_fixture.h"

namespace {

using roleweapontest::Journal;
using roleweapontest::RoleWeaponFixture;
using roleweapontest::WeaponSpec;

// From drops what led up to an entry, so a test can compare a whole sequence. An entry that was
// never written gives an empty Journal, and the comparison fails.
class Reload : public RoleWeaponFixture {
 protected:
  // The entries from the first `from` on.
  Journal From(const std::string& from) const {
    auto it = std::find(journal.begin(), journal.end(), from);
    return Journal(it, journal.end());
  }
  long Count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }
};

// Nothing here calls StartReload: the shot that takes the clip from 1 to 0 starts the reload
// itself, and the peers are told before the local effects begin.
TEST_F(Reload, TheLastCartridgeReloadsAtOnceAndTheClipIsFullOneSecondLater) {
  WeaponBase& w = Carry({.name = "AK", .clip = 30, .capacity = 120});
  Hold(w);
  Networked(true);
  w.CurClip = 1;
  role->Shot();
  EXPECT_EQ(From("net_RoleReload 0.300000"),
            (Journal{"net_RoleReload 0.300000", "sound SFX_Weapon_AK_Reload_pfb", "UI_HideReloadBtn", "FpsReload",
                     "message Reload"}));
  // Step 49 lies just before the end of the wait and step 51 just after it. The shot in between
  // finds an empty clip, so FpsShot stays at 1.
  Steps(49);
  role->Shot();
  EXPECT_EQ(w.CurClip, 0);
  EXPECT_EQ(Count("FpsShot"), 1);
  EXPECT_FALSE(Has("message FinishReload"));
  journal.clear();
  Steps(2);
  EXPECT_EQ(w.CurClip, 30);
  // Of 120 cartridges, the 30 first in the clip are spent and 30 have moved into it, which leaves
  // 60.
  EXPECT_EQ(w.CurAmmo, 60);
  EXPECT_TRUE(w.weaponHide->activeSelf());
  EXPECT_EQ(journal, (Journal{"message FinishReload", "UI_UpdateChangeWeaponUIText", "UI_UpdateAmmo"}));
  EXPECT_FALSE(role->NeedReload);
  EXPECT_FALSE(role->fpsInReloading);
  role->Shot();
  EXPECT_EQ(Count("FpsShot"), 1);
}

TEST_F(Reload, AReloadAskedDuringARunningReloadChangesNothing) {
  WeaponBase& w = Carry({.name = "AK"});
  Hold(w);
  w.CurClip = 10;
  role->StartReload(0);
  Steps(10);
  // A second wait begun at step 10 would be about over by step 60 too, so a single FinishReload
  // shows that the request neither queued nor ran beside the first.
  role->StartReload(0);
  EXPECT_EQ(Count("UI_HideReloadBtn"), 1);
  EXPECT_EQ(Count("sound SFX_Weapon_AK_Reload_pfb"), 1);
  EXPECT_EQ(Count("message Reload"), 1);
  Steps(50);
  EXPECT_EQ(Count("message FinishReload"), 1);
  EXPECT_EQ(w.CurClip, 30);
}

TEST_F(Reload, TheWeaponInHandWhenTheWaitEndsIsTheOneReloaded) {
  WeaponBase& ak = Carry({.name = "AK"});
  WeaponBase& m4 = Carry({.name = "M4"});
  Hold(ak);
  ak.CurClip = 0;
  m4.CurClip = 10;
  role->StartReload(0);
  Steps(20);
  // The change does not cancel the wait, and the weapon is looked up when it ends. The M4 takes
  // only the 20 cartridges it lacks, 10 to 30, which leaves 70 of 90.
  Hold(m4);
  Steps(40);
  EXPECT_EQ(ak.CurClip, 0);
  EXPECT_EQ(m4.CurClip, 30);
  EXPECT_EQ(m4.CurAmmo, 70);
}

TEST_F(Reload, ARefillDuringAReloadLeavesBothWeaponsFull) {
  WeaponBase& ak = Carry({.name = "AK"});
  WeaponBase& m4 = Carry({.name = "M4"});
  Hold(ak);
  ak.CurClip = 0;
  m4.CurAmmo = 3;
  m4.HideWeapon();
  EXPECT_FALSE(role->IsAmmoMax());
  role->StartReload(0);
  journal.clear();
  role->AmmoMax();
  EXPECT_EQ(journal, (Journal{"UI_UpdateChangeWeaponAllUI", "UI_UpdateAmmo"}));
  EXPECT_TRUE(role->IsAmmoMax());
  EXPECT_TRUE(m4.weaponHide->activeSelf());
  // The refill does not stop the wait either. When it ends, the clip is already full, so the
  // totals must stay at their maximum.
  Steps(60);
  EXPECT_TRUE(Has("message FinishReload"));
  EXPECT_TRUE(role->IsAmmoMax());
}

TEST_F(Reload, OnlyThisDevicesOwnRoleStartsALocalReload) {
  struct Case {
    const char* what;
    bool networked, ownRole, reloads;
  };
  for (const Case& c : {Case{"single player", false, false, true}, Case{"own role", true, true, true},
                        Case{"team-mate's copy", true, false, false}}) {
    SCOPED_TRACE(c.what);
    journal.clear();
    // The singleton keeps its value from the pass before, so each case starts from single player.
    FightingNetworking::Instance().isUnet = false;
    if (c.networked) Networked(c.ownRole);
    WeaponBase& w = Carry({.name = "AK"});
    Hold(w);
    w.CurClip = 0;
    role->NeedReload = true;
    role->ShowWeapon();  // a reload fell due while the weapon was hidden
    EXPECT_EQ(Has("UI_HideReloadBtn"), c.reloads);
    EXPECT_EQ(role->fpsInReloading, c.reloads);
    // Sixty steps outlast a reload, so none is still running when the next case begins on the same
    // role.
    Steps(60);
    EXPECT_EQ(w.CurClip, c.reloads ? 30 : 0);
  }
}

TEST_F(Reload, ShowingTheWeaponStartsADueReloadUnlessTheReloadPosePlays) {
  WeaponBase& w = Carry({.name = "AK"});
  Hold(w);
  role->HideWeapon();
  EXPECT_FALSE(w.object().activeSelf());
  EXPECT_TRUE(Has("crosshair hidden"));
  role->NeedReload = true;
  // The reload pose on layer 1 blocks the reload but not the showing. NeedReload must survive the
  // refusal, because the second ShowWeapon below starts the reload without it being set again.
  anim->Play("AK_Reload", 1);
  role->ShowWeapon();
  EXPECT_TRUE(w.object().activeSelf());
  EXPECT_TRUE(Has("crosshair shown"));
  EXPECT_FALSE(Has("UI_HideReloadBtn"));
  anim->Play("AK_Idle", 1);
  role->ShowWeapon();
  EXPECT_TRUE(Has("UI_HideReloadBtn"));
}

TEST_F(Reload, AReplayedReloadSetsTheTriggerOnceAfterTheRelayedWait) {
  WeaponBase& w = Carry({.name = "AK"});
  Hold(w);
  role->NetStartReload(0.3f);
  EXPECT_TRUE(role->NeedReload);
  EXPECT_EQ(Count("sound SFX_Weapon_AK_Reload_pfb"), 1);
  Steps(10);
  EXPECT_FALSE(anim->GetBool("Reload"));
  Steps(6);
  EXPECT_TRUE(anim->GetBool("Reload"));
  EXPECT_TRUE(role->InReloading);
  EXPECT_FALSE(w.weaponAni->enabled());
  // Cleared by hand so that a second set would be seen. With InReloading still true, the second
  // replay plays its sound but leaves the trigger, the clip and the HUD alone.
  anim->ResetTrigger("Reload");
  role->NetStartReload(0.3f);
  Steps(20);
  EXPECT_EQ(Count("sound SFX_Weapon_AK_Reload_pfb"), 2);
  EXPECT_FALSE(anim->GetBool("Reload"));
  EXPECT_EQ(w.CurClip, 30);
  EXPECT_EQ(journal, (Journal{"sound SFX_Weapon_AK_Reload_pfb", "sound SFX_Weapon_AK_Reload_pfb"}));
}

TEST_F(Reload, RunningOrAFailedReloadAnimationBreaksAReplayedReload) {
  WeaponBase& w = Carry({.name = "AK"});
  Hold(w);
  RoleBase& other = engine.CreateObject("other").AddComponent<RoleBase>();
  role->InReloading = true;
  // The event names the role that moved, and a role must compare it with itself, or one role's run
  // would break another's reload.
  role->eh_BreakReloadByMoveRun(eng::Ref<RoleBase>(&other));
  EXPECT_TRUE(role->InReloading);
  role->eh_BreakReloadByMoveRun(eng::Ref<RoleBase>(role));
  EXPECT_FALSE(role->InReloading);

  struct Case {
    bool needReload;
    const char* poseAfter;
  };
  // InReloading is cleared either way, but the pose jumps to idle only when no reload is due.
  for (const Case& c : {Case{false, "AK_Idle"}, Case{true, "AK_Reload"}}) {
    anim->Play("AK_Reload", 1);
    role->InReloading = true;
    role->NeedReload = c.needReload;
    role->ReloadError();
    EXPECT_FALSE(role->InReloading);
    EXPECT_EQ(anim->GetCurrentStateName(1), c.poseAfter);
  }
}

TEST_F(Reload, AReplayedWeaponChangeTakesOnlyACarriedConfiguredWeapon) {
  WeaponBase& ak = Carry({.name = "AK"});
  WeaponBase& m4 = Carry({.name = "M4"});
  Hold(ak);
  m4.object().SetActive(false);
  role->NetChangeWeapon("M4");
  EXPECT_FALSE(ak.object().activeSelf());
  EXPECT_TRUE(m4.object().activeSelf());
  EXPECT_EQ(m4.transform().localPosition(), (eng::Vector3{0.1f, -0.2f, 0.3f}));
  EXPECT_NEAR(m4.transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_TRUE(anim->GetBool("ChangeWeapon"));

  anim->ResetTrigger("ChangeWeapon");
  DataCenter::Instance().WeaponStaticArgsDic.erase("AK");
  // These are a weapon not carried, one carried whose row was just erased, and an empty name. Each
  // must be refused before any object is switched, so the M4 stays in hand.
  for (const char* name : {"Nothing", "AK", ""}) {
    SCOPED_TRACE(name);
    eng::LogCapture log;
    role->NetChangeWeapon(name);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("was refused", eng::LogLevel::Error));
    EXPECT_TRUE(m4.object().activeSelf());
    EXPECT_FALSE(ak.object().activeSelf());
    EXPECT_FALSE(anim->GetBool("ChangeWeapon"));
  }
}

TEST_F(Reload, ALocalWeaponChangeBreaksAReplayedReloadAndTellsThePeers) {
  Hold(Carry({.name = "AK"}));
  WeaponBase& m4 = Carry({.name = "M4"});
  Networked(true);
  role->InReloading = true;
  role->ChangeWeapon(m4);
  EXPECT_FALSE(role->InReloading);
  EXPECT_TRUE(anim->GetBool("ChangeWeapon"));
  EXPECT_TRUE(Has("net_RoleChangeWeapon M4"));
  EXPECT_FLOAT_EQ(role->enterTriggerofName("M4"), 0.8f);  // the length of layer 0's state
}

TEST_F(Reload, FootstepsPlayOneSoundOfTheirListAndNothingForAnEmptyList) {
  // A single entry makes the pick predictable, while an empty list leaves nothing to pick from and
  // must be passed over.
  role->roleArgs.WalkAudioList = {"SFX_Walk_pfb"};
  role->roleArgs.RunAudioList = {};
  role->WalkSound();
  role->RunSound();
  EXPECT_EQ(journal, (Journal{"sound SFX_Walk_pfb"}));
}

}  // namespace
