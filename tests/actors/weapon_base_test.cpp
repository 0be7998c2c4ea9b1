// The weapon: its counters from the level rows, one cartridge per shot, the
// reload from the reserve, its effect pools, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/data/recorder_center.h"
#include "tests/actors/role_weapon_fixture.h"

namespace {

using roleweapontest::RoleWeaponFixture;
using roleweapontest::WeaponSpec;

// Drives a weapon through its life on real fixture parts: a row is configured, Init copies the
// level's values into the counters, InitEffects registers the pools and the owner, and then Shot
// and Reload move cartridges. Carry hands back a weapon that has been through all of that, while
// Bare gives one that has not, so a test can call the steps itself and watch one fail. The role's
// events land in the journal in call order. The pool registry and the level store are singletons,
// so what one loop pass leaves there is seen by the next.
class Weapon : public RoleWeaponFixture {
 protected:
  WeaponBase& Bare(const std::string& name) { return engine.CreateObject(name).AddComponent<WeaponBase>(); }
};

// The capacity includes the clip: 120 in all, less the 30 loaded, leaves 90. MaxAmmo is therefore
// the limit of the reserve alone, not of the whole weapon.
TEST_F(Weapon, StartsWithAFullClipAndTheRestOfTheCapacityInReserve) {
  WeaponBase& w = Carry({.name = "AK", .clip = 30, .capacity = 120});
  EXPECT_EQ(w.CurClip, 30);
  EXPECT_EQ(w.MaxClip, 30);
  EXPECT_EQ(w.CurAmmo, 90);
  EXPECT_EQ(w.MaxAmmo, 90);
  EXPECT_EQ(w.AmmoString(), "30/90");
  EXPECT_TRUE(w.IsAmmoMax());
}

TEST_F(Weapon, AShotTakesOneCartridgeAndRaisesTheCrosshairCoolDownAndArmsEvents) {
  WeaponBase& w = Carry({.name = "AK"});
  EXPECT_TRUE(w.Shot());
  EXPECT_EQ(w.CurClip, 29);
  // The whole journal is compared, so an extra event or a changed order fails as surely as a
  // missing one.
  EXPECT_EQ(journal, (roleweapontest::Journal{"EnlargeCorssHair 12 0.200000", "UpdateShotCD", "FpsShot"}));
}

TEST_F(Weapon, RefusesAShotWithAnEmptyClipOrAnInactiveObject) {
  struct Case {
    const char* what;
    int clip;
    bool active;
  };
  for (const Case& c : {Case{"empty clip", 0, true}, Case{"inactive weapon", 5, false}}) {
    SCOPED_TRACE(c.what);
    // The journal belongs to the fixture and runs on through the loop; without this, the last
    // check could see events from an earlier pass.
    journal.clear();
    WeaponBase& w = Carry({.name = "AK"});
    // The inactive case keeps 5 cartridges, so only the inactive object can be the cause of that
    // refusal.
    w.CurClip = c.clip;
    w.object().SetActive(c.active);
    EXPECT_FALSE(w.Shot());
    EXPECT_EQ(w.CurClip, c.clip);
    EXPECT_TRUE(journal.empty());
  }
}

TEST_F(Weapon, ReloadMovesWhatTheReserveHoldsUpToWhatTheClipLacks) {
  struct Case {
    int clip, ammo, clipAfter, ammoAfter;
    bool canReloadAfter;
  };
  WeaponBase& w = Carry({.name = "AK", .clip = 30, .capacity = 120});
  // What moves is the smaller of the clip's gap and the reserve. At 12/10 the gap is 18 but only
  // 10 are held, giving 22/0; at 12/90 all 18 move, giving 30/72. A full clip or an empty reserve
  // moves nothing.
  for (const Case& c : {Case{12, 10, 22, 0, false}, Case{12, 90, 30, 72, false}, Case{0, 90, 30, 60, false},
                        Case{30, 50, 30, 50, false}, Case{29, 0, 29, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.clip) + "/" + std::to_string(c.ammo));
    w.CurClip = c.clip;
    w.CurAmmo = c.ammo;
    w.Reload();
    EXPECT_EQ(w.CurClip, c.clipAfter);
    EXPECT_EQ(w.CurAmmo, c.ammoAfter);
    // One Reload moves all it can, so afterwards either the clip is full or the reserve is empty,
    // and CanReload is false in each case.
    EXPECT_EQ(w.CanReload(), c.canReloadAfter);
  }
}

TEST_F(Weapon, IsFullOnlyWhileBothClipAndReserveAreFull) {
  WeaponBase& w = Carry({.name = "AK"});
  w.CurClip -= 1;
  EXPECT_FALSE(w.IsAmmoMax());
  // Refills the clip first, so that the next check fails on the reserve alone.
  w.AmmoMax();
  w.CurAmmo -= 1;
  EXPECT_FALSE(w.IsAmmoMax());
  w.AmmoMax();
  EXPECT_TRUE(w.IsAmmoMax());
}

TEST_F(Weapon, TakesItsLevelFromTheStoreAndReadsLevelZeroAsLevelOne) {
  Configure({.name = "AK"});
  struct Case {
    const char* what;
    int stored;  // -1: nothing stored
    int power;
    bool logged;
  };
  // Level 1 has power 10 and level 2 has 20, so the power shows which row was read. Zero and an
  // absent value quietly mean level 1; 99 and -5 have no row and fall back to level 1 with an
  // error.
  for (const Case& c : {Case{"nothing stored", -1, 10, false}, Case{"level 0", 0, 10, false},
                        Case{"level 2", 2, 20, false}, Case{"damaged store", 99, 10, true},
                        Case{"negative", -5, 10, true}}) {
    SCOPED_TRACE(c.what);
    // The store keeps its value from pass to pass under the same name, so the case with nothing
    // stored has to stay first in the list.
    if (c.stored != -1) RecorderCenter::Instance().SetInt("AK", c.stored);
    WeaponBase& w = Bare("AK");
    eng::LogCapture log;
    ASSERT_TRUE(w.Init("AK"));
    EXPECT_EQ(w.dynamicInfo.Power, c.power);
    EXPECT_EQ(log.Contains("has no row; level 1 is used", eng::LogLevel::Error), c.logged);
    EXPECT_EQ(RecorderCenter::Instance().GetInt("AK", 0), c.stored == -1 ? 0 : c.stored);  // the store is kept
  }
  WeaponBase& given = Bare("AK");
  // A level passed as an argument gets the same reading of zero as a stored one.
  ASSERT_TRUE(given.Init("AK", 0));
  EXPECT_EQ(given.dynamicInfo.Level, 1);
}

TEST_F(Weapon, RegistersTwoPoolsPlusThePrewarmAndMuzzlePoolsItHas) {
  struct Case {
    const char* name;
    int isPrewarm, isSelfEffect;
    std::vector<std::string> pools;
  };
  // The effect and hit pools come with each weapon; a non-zero isPrewarm or isSelfEffect adds one
  // more each. The expected names are in sorted order, to match the sort below.
  const std::vector<Case> cases{
      {"AK", 0, 0, {"AKEffect", "AKHitEffect"}},
      {"M4", 1, 2, {"M4Effect", "M4HitEffect", "M4PrewarmEffect", "M4SelfEffect"}},
      {"FL", 1, 0, {"FLEffect", "FLHitEffect", "FLPrewarmEffect"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pools of the previous weapon would otherwise still be registered and appear in the list of
    // names.
    PoolBase::Instance().RemoveAll();
    Carry({.name = c.name, .isPrewarm = c.isPrewarm, .isSelfEffect = c.isSelfEffect});
    std::vector<std::string> names;
    for (const auto& [name, pool] : PoolBase::Instance().m_Pools) names.push_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.pools);
    EXPECT_EQ(PoolBase::Instance().GetPool(c.name + std::string("Effect"))->m_Objects.size(), 3u);
  }
}

TEST_F(Weapon, TwoRolesCarryingOneWeaponShareItsPools) {
  WeaponBase& first = Carry({.name = "AK"});
  const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool("AKEffect");
  WeaponBase& second = Bare("AK");
  ASSERT_TRUE(second.Init("AK"));
  second.InitEffects(*role);
  // The same pointer and an unchanged count of 3 show that a second registration neither replaces
  // the pool nor adds objects to it.
  EXPECT_EQ(PoolBase::Instance().GetPool("AKEffect"), pool);
  EXPECT_EQ(pool->m_Objects.size(), 3u);
  EXPECT_EQ(first.owner(), role);
}

// Bad content: each is refused with one error and leaves the weapon as it was.
TEST_F(Weapon, RefusesRowsItCannotFireWithAndChangesNothing) {
  Configure({.name = "AK"});
  Configure({.name = "Zero", .speed = 0});
  Configure({.name = "Back", .speed = -0.1f});
  // A clip of 30 out of a capacity of 10 would leave a reserve of -20.
  Configure({.name = "Odd", .clip = 30, .capacity = 10});
  struct Case {
    const char* name;
    const char* logged;
  };
  for (const Case& c : {Case{"Zero", "fire interval"}, Case{"Back", "fire interval"}, Case{"Nothing", "no weapon row"},
                        Case{"Odd", "no usable row for level"}}) {
    SCOPED_TRACE(c.name);
    WeaponBase& w = Bare("held");
    ASSERT_TRUE(w.Init("AK"));
    // A count that is neither empty nor full: a refused Init that had already refilled the clip
    // would show here.
    w.CurClip = 7;
    eng::LogCapture log;
    EXPECT_FALSE(w.Init(c.name));
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error));
    EXPECT_EQ(w.name(), "AK");
    EXPECT_EQ(w.CurClip, 7);
  }
  WeaponBase& w = Bare("held");
  ASSERT_TRUE(w.Init("AK"));
  w.CurClip = 7;
  // InitLv keeps to the same rule as Init: with no row for level 5, the level and the clip stay as
  // they were, with no fallback to level 1.
  EXPECT_FALSE(w.InitLv(5));
  EXPECT_EQ(w.dynamicInfo.Level, 1);
  EXPECT_EQ(w.CurClip, 7);
  // Without an earlier Init there is no weapon row to take a level from, so even level 1 is
  // refused.
  EXPECT_FALSE(Bare("fresh").InitLv(1));
}

TEST_F(Weapon, MissingEffectTemplatesRegisterNoPoolAtAll) {
  Configure({.name = "AK", .isSelfEffect = 1});
  // Removed after Configure, so that just one of the three templates this weapon needs is absent.
  // The pools are all or nothing: the two whose templates remain are not registered either.
  std::filesystem::remove(assets.root() / "Effect/Weapon/AKSelfEffect.prefab");
  WeaponBase& w = Bare("AK");
  ASSERT_TRUE(w.Init("AK"));
  eng::LogCapture log;
  w.InitEffects(*role);
  EXPECT_TRUE(PoolBase::Instance().m_Pools.empty());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("AKSelfEffect", eng::LogLevel::Error));
  // The owner is set even when the pools are refused.
  EXPECT_EQ(w.owner(), role);
}

TEST_F(Weapon, TheClipPartAndTheModelsAnimatorFollowTheirCalls) {
  WeaponBase& w = Carry({.name = "AK"});
  w.HideWeapon();
  EXPECT_FALSE(w.weaponHide->activeSelf());
  w.FishReload();
  EXPECT_TRUE(w.weaponHide->activeSelf());
  w.EndAnimator();
  EXPECT_FALSE(w.weaponAni->enabled());
  w.StartAnimator();
  EXPECT_TRUE(w.weaponAni->enabled());
  WeaponBase& bare = Bare("bare");  // no such parts: nothing to do
  bare.HideWeapon();
  bare.EndAnimator();
}

}  // namespace
