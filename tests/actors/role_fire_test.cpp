// Firing: what a shot does to the weapon, the pose and the HUD, the effects
// it spawns and when, the reload that follows the last cartridge, the
// arguments the effects get, and the replay of a shot on another device.
#include <gtest/gtest.h>

#include "effects/effect_args.h"
#include "tests/actors/role_weapon_fixture.h"

namespace {

using roleweapontest::RoleWeaponFixture;
using roleweapontest::SpawnTimes;
using roleweapontest::WeaponSpec;

// The held fire button: fires once per physics step while its cool-down,
// started by "UpdateShotCD", does not run.
class HeldFireButton : public eng::Component {
 public:
  // The list is kept by reference, so the caller's vector must outlive the component and its hub
  // listeners.
  HeldFireButton(RoleBase& role, float coolDown, std::vector<float>& shots)
      : role_(&role), coolDown_(coolDown), shots_(shots) {}
  void Awake() override {
    // The cool-down starts from the role's own event, not from the button, so a call to Shot that
    // fires nothing leaves the button ready for the next step.
    KvEventCenter::Instance().AddListener(ev::UpdateShotCD, this, &HeldFireButton::CoolDown);
    KvEventCenter::Instance().AddListener(ev::FpsShot, this, &HeldFireButton::Fired);
  }
  void FixedUpdate() override {
    // The small tolerance absorbs float rounding; without it a shot due exactly on this step could
    // slip to the next one. As readyAt_ starts at 0, the first physics step already fires.
    if (held && eng::Time::time() >= readyAt_ - 1e-4f) role_->Shot();
  }
  bool held = true;

 private:
  void CoolDown() { readyAt_ = eng::Time::time() + coolDown_; }
  void Fired() { shots_.push_back(eng::Time::time()); }
  eng::Ref<RoleBase> role_;
  float coolDown_;
  float readyAt_ = 0;
  std::vector<float>& shots_;
};

class Firing : public RoleWeaponFixture {
 protected:
  bool ShotTriggerSet() const { return anim->GetBool("Shot"); }
};

TEST_F(Firing, HoldingFireSpawnsOneShotEffectTheDelayAfterEachShotAndAtMostOneShotPerInterval) {
  // The effect delay of 0.05 s is shorter than the 0.1 s interval, so each effect appears before
  // the next shot and the two lists can be compared index by index.
  Hold(Carry({.name = "AK", .speed = 0.1f, .delayTime = 0.05f, .effectType = 0}));
  std::vector<float> shots;
  auto& button = engine.CreateObject("fire").AddComponent<HeldFireButton>(*role, 0.1f, shots);
  Steps(50);
  button.held = false;
  // The button is released first, then the extra steps let the last shot's delayed effect appear;
  // otherwise the lists could differ in length by one.
  Steps(5);
  // With frames of 0.02 s, fifty steps are one second: a shot each 0.1 s gives at most 11,
  // counting both ends, and the lower bound allows for shots that slip by a step.
  ASSERT_GE(shots.size(), 8u);
  ASSERT_LE(shots.size(), 11u);
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 0.1f - 1e-4f);
  ASSERT_EQ(SpawnTimes().size(), shots.size());
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const float delay = SpawnTimes()[i] - shots[i];
    EXPECT_GE(delay, 0.05f - 1e-4f);
    EXPECT_LE(delay, 0.05f + 0.02f + 1e-4f);  // a wait ends in the first frame past its time
  }
}

TEST_F(Firing, AShotTellsTheHudAndThePeersAndShakesTheCameraWhenTheEffectDoes) {
  Hold(Carry({.name = "AK", .isSelfEffect = 1}));
  Networked(true);
  // m_Objects holds the free effects, so it drops by one while the muzzle effect is in use and is
  // back at this number once the effect has returned.
  const std::size_t muzzlesFree = PoolBase::Instance().GetPool("AKSelfEffect")->m_Objects.size();
  role->Shot();
  EXPECT_EQ(role->currectWeapon->CurClip, 29);
  EXPECT_TRUE(ShotTriggerSet());
  EXPECT_TRUE(role->IsGrenadeOrWeapon());
  EXPECT_EQ(PoolBase::Instance().GetPool("AKSelfEffect")->m_Objects.size(), muzzlesFree - 1);
  // The whole journal is compared, so the order counts too: the HUD events come before the relay
  // to the peers, and no shake is there yet because it waits for the delayed effect.
  EXPECT_EQ(journal, (roleweapontest::Journal{"EnlargeCorssHair 12 0.200000", "UpdateShotCD", "FpsShot", "UI_UpdateChangeWeaponUIText", "UI_UpdateAmmo",
                                        "net_RoleShot 42"}));
  Steps(4);
  EXPECT_TRUE(Has("shake 0.250000 2.000000"));
  EXPECT_EQ(SpawnTimes().size(), 1u);
  Steps(10);  // the muzzle effect's own 0.1 s are over
  EXPECT_EQ(PoolBase::Instance().GetPool("AKSelfEffect")->m_Objects.size(), muzzlesFree);
}

TEST_F(Firing, TheLastCartridgeHidesTheClipAndReloadsOrStopsTheModel) {
  struct Case {
    const char* what;
    int reserve;
    bool needReload, reloading, animatorOn;
  };
  for (const Case& c : {Case{"reserve left", 10, true, true, true}, Case{"reserve empty", 0, false, false, false}}) {
    SCOPED_TRACE(c.what);
    journal.clear();
    WeaponBase& w = Carry({.name = "AK"});
    Hold(w);
    // Both cases share one role, so the flag is cleared to make sure that the value checked below
    // comes from this shot.
    role->NeedReload = false;
    w.CurClip = 1;
    w.CurAmmo = c.reserve;
    role->Shot();
    EXPECT_EQ(w.CurClip, 0);
    EXPECT_FALSE(w.weaponHide->activeSelf());
    EXPECT_EQ(role->NeedReload, c.needReload);
    EXPECT_EQ(Has("UI_HideReloadBtn"), c.reloading);
    EXPECT_EQ(w.weaponAni->enabled(), c.animatorOn);
    // The shot has asked for the reload and hidden its button, but the reload does not count as
    // running yet; NeedReload alone marks the time between.
    EXPECT_FALSE(role->InReloading);
    journal.clear();
    role->Shot();  // nothing more until the reload ends
    EXPECT_FALSE(Has("FpsShot"));
    // These steps give the first case's reload time to run before the next case puts another
    // weapon in the role's hands.
    Steps(60);
  }
}

TEST_F(Firing, AHiddenWeaponFiresNothingButStillStopsItsModelWhenItIsSpent) {
  struct Case {
    const char* what;
    int clip, reserve;
    bool animatorOn;
  };
  for (const Case& c : {Case{"cartridges left", 5, 90, true}, Case{"spent", 0, 0, false}}) {
    SCOPED_TRACE(c.what);
    journal.clear();
    SpawnTimes().clear();
    WeaponBase& w = Carry({.name = "AK", .isSelfEffect = 1});
    Hold(w);
    w.CurClip = c.clip;
    w.CurAmmo = c.reserve;
    role->HideWeapon();
    // Cleared a second time so that events raised by holding or hiding the weapon are not taken
    // for events of the shot.
    journal.clear();
    role->Shot();
    Steps(10);
    EXPECT_EQ(w.CurClip, c.clip);
    EXPECT_FALSE(ShotTriggerSet());
    EXPECT_FALSE(role->IsGrenadeOrWeapon());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(SpawnTimes().empty());
    // Even with no shot fired, Shot turns the model's animator off when both clip and reserve are
    // 0; with 5 and 90 left it stays on.
    EXPECT_EQ(w.weaponAni->enabled(), c.animatorOn);
  }
}

TEST_F(Firing, ADeadRoleFiresOnlyOutsideNetworkPlay) {
  struct Case {
    const char* what;
    bool networked, dead, fires;
  };
  for (const Case& c : {Case{"network, alive", true, false, true}, Case{"network, dead", true, true, false},
                        Case{"single player, flagged dead", false, true, true}}) {
    SCOPED_TRACE(c.what);
    journal.clear();
    // The networked cases leave the flag set, and the last case depends on it being off: there
    // netDie is true and the shot must still go out.
    FightingNetworking::Instance().isUnet = false;
    if (c.networked) Networked(true);
    Hold(Carry({.name = "AK"}));
    role->netDie = c.dead;
    role->Shot();
    EXPECT_EQ(Has("FpsShot"), c.fires);
    EXPECT_EQ(Has("net_RoleShot 42"), c.fires && c.networked);
  }
}

TEST_F(Firing, TheAutomaticPoseLastsWhileFiringAndTheOtherPosesAsTheirModeSays) {
  struct Case {
    const char* type;
    float clearedWithin;  // seconds after the last shot; 0: the pose stays
  };
  for (const Case& c : {Case{"AT", 0.2f}, Case{"MT", 0.1f}, Case{"XT", 0}}) {
    SCOPED_TRACE(c.type);
    const bool automatic = std::string(c.type) == "AT";
    Hold(Carry({.name = "AK", .type = c.type, .speed = 0.1f}));
    // The pose starts off, so a pose seen later was set by the shots of this case.
    role->SetIsGrenadeOrWeapon(false);
    std::vector<float> shots;
    auto& button = engine.CreateObject("fire").AddComponent<HeldFireButton>(*role, 0.1f, shots);
    // One step lets the first shot set the pose before sampling begins; a sample taken earlier
    // would fail the automatic case.
    Steps(1);
    bool keptWhileFiring = true;
    for (int i = 0; i < 30; ++i) {
      Steps(1);
      keptWhileFiring = keptWhileFiring && role->IsGrenadeOrWeapon();
    }
    button.held = false;
    // Only "AT" promises an unbroken pose. "MT" may drop it 0.1 s after a shot, which can fall
    // between two shots of this button.
    if (automatic) {
      EXPECT_TRUE(keptWhileFiring);
    }
    const float last = shots.back();
    if (automatic) {
      while (eng::Time::time() < last + 0.12f) Steps(1);
      EXPECT_TRUE(role->IsGrenadeOrWeapon());  // not before the interval and its margin
    }
    // The extra 0.021 s is one frame and a little margin: "MT" is checked from 0.121 s after the
    // last shot, "AT" from 0.221 s. "XT" is given a full second in which it must not clear.
    const float until = last + (c.clearedWithin > 0 ? c.clearedWithin : 1.0f) + 0.021f;
    while (eng::Time::time() < until) Steps(1);
    EXPECT_EQ(role->IsGrenadeOrWeapon(), c.clearedWithin == 0);
    // The button writes into this pass's shots vector, so it has to go before the vector does.
    engine.Destroy(button.object());
  }
}

TEST_F(Firing, EffectsGetTheWeaponsValuesAndTheRolesOwnWeaponDoublesTheCriticalChance) {
  WeaponBase& w = Carry({.name = "AK", .critRate = 15});
  Hold(w);
  role->effectAngle = {1, 2, 3};
  role->transform().SetEulerAngles({0, 90, 0});
  struct Case {
    const char* favoured;
    int critRate;
  };
  for (const Case& c : {Case{"AK", 30}, Case{"NO", 15}, Case{"M4", 15}}) {
    SCOPED_TRACE(c.favoured);
    role->roleArgs.Weapon = c.favoured;
    // The local and the replayed builder must agree on these values; they differ in effectAngle,
    // which is checked after the loop.
    for (const EffectArgs& args : {role->getEffectArgs(), role->NetgetEffectArgs()}) {
      EXPECT_EQ(args.critRate, c.critRate);
      EXPECT_EQ(args.weaponTransform.get(), &w.transform());
      EXPECT_EQ(args.playerTransform.get(), &role->transform());
      EXPECT_EQ(args.power, 10);
      EXPECT_EQ(args.effectName, "AK");
      EXPECT_FLOAT_EQ(args.recycleTime, 0.5f);
      EXPECT_EQ(args.wallop, 4);
      EXPECT_EQ(args.penetrateNum, 1);
    }
  }
  // getEffectArgs passes on the role's effectAngle field, while NetgetEffectArgs takes the angles
  // of the role's transform, here a turn of 90 degrees about y.
  EXPECT_EQ(role->getEffectArgs().effectAngle, (eng::Vector3{1, 2, 3}));
  const eng::Vector3 facing = role->NetgetEffectArgs().effectAngle;
  EXPECT_NEAR(facing.x, 0, 1e-3);
  EXPECT_NEAR(facing.y, 90, 1e-3);
}

TEST_F(Firing, AReplayedShotShowsTheShotButSpendsNothingAndTellsNoHud) {
  WeaponBase& w = Carry({.name = "AK", .isSelfEffect = 1});
  Hold(w);
  // A value other than 0 makes the reset by NetShot visible.
  role->deltaShotTime = 3;
  role->NetShot();
  EXPECT_TRUE(ShotTriggerSet());
  EXPECT_TRUE(role->IsGrenadeOrWeapon());
  EXPECT_FLOAT_EQ(role->deltaShotTime, 0);
  Steps(5);
  EXPECT_EQ(SpawnTimes().size(), 1u);
  EXPECT_EQ(w.CurClip, 30);
  EXPECT_TRUE(journal.empty());  // no HUD event, no relay, no shake
}

TEST_F(Firing, AShotWhoseEffectPoolIsGoneLogsOnceAndGoesOn) {
  WeaponBase& w = Carry({.name = "AK"});
  Hold(w);
  // The pools go after the weapon is in hand, so the effect lookup is what fails, and the capture
  // opened next counts errors from the shot alone.
  PoolBase::Instance().RemoveAll();
  eng::LogCapture log;
  role->Shot();
  Steps(5);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("---GetPool---AKEffect is null~", eng::LogLevel::Error));
  EXPECT_EQ(w.CurClip, 29);
  EXPECT_TRUE(Has("FpsShot"));
}

}  // namespace
