// The role's weapons and the buffs its movement reads: these need the
// weapon's own Init, InitLv and AmmoMax, and HasBuff reading buffDic.
// Rename to role_setup_weapon_test.cpp once both have landed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/main_player_input.h"
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "effects/base_buff.h"
#include "effects/follow_camera.h"
#include "engine/animation/animation_components.h"
#include "engine/ui/joystick.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "level/enemy_mgr.h"
#include "tests/actors/role_fixture.h"

namespace {

using roletest::HubJournal;
using roletest::kStep;
using roletest::RoleFixture;

// Registers the animation components because the prefab written in the last test names an
// Animator. The AK gets a row with a pose of its own, so the tests can tell whether a weapon was
// placed by its row or left at the defaults of its parent.
class RoleWeapons : public RoleFixture {
 protected:
  RoleWeapons() {
    eng::RegisterAnimationComponents(engine.Module<eng::ComponentRegistry>());
    WeaponStaticArgs& ak = data().WeaponStaticArgsDic["AK"];
    ak.weaponPos = {0.1f, 0.2f, 0.3f};
    ak.weaponRot = {0, 90, 0};
    ak.Scale = 2;
  }
};

TEST_F(RoleWeapons, TheFirstSlotIsInHandAndShownTheSecondMadeAndHidden) {
  std::vector<std::string> shown;
  // Registered before InitFightProps, since the event is raised during that call. Only the names
  // are kept, in slot order.
  KvEventCenter::Instance().AddListener(ev::InitWeaponUI_0o_1o, [&](eng::Ref<WeaponBase> a, eng::Ref<WeaponBase> b) {
    shown = {a->name(), b->name()};
  });
  RoleBase& role = MakeRole();
  ASSERT_TRUE(role.InitFightProps());
  EXPECT_TRUE(role.isInLevel);
  ASSERT_EQ(role.weaponDic.size(), 2u);
  WeaponBase& ak = *role.weaponDic.at("AK");
  WeaponBase& m4 = *role.weaponDic.at("M4");
  EXPECT_EQ(role.currectWeapon.get(), &ak);
  EXPECT_EQ(role.currectWeaponName, "AK");
  EXPECT_EQ(role.weapon1Name, "AK");
  EXPECT_EQ(role.weapon2Name, "M4");
  EXPECT_TRUE(ak.object().activeSelf());
  EXPECT_FALSE(m4.object().activeSelf());
  EXPECT_EQ(ak.transform().parent(), &engine.FindWithTag("FpsGun")->transform());
  EXPECT_EQ(ak.transform().localPosition(), (eng::Vector3{0.1f, 0.2f, 0.3f}));
  // The angle is compared with a tolerance, while position and scale must come out exactly as the
  // row gives them.
  EXPECT_NEAR(ak.transform().localEulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(ak.transform().localScale(), (eng::Vector3{2, 2, 2}));
  EXPECT_EQ(shown, (std::vector<std::string>{"AK", "M4"}));
  EXPECT_TRUE(role.myAnim->GetBool("AK"));
  EXPECT_FALSE(role.NeedReload);
}

TEST_F(RoleWeapons, ATeamMatesWeaponsHangInTheHandAtLevelsKeptWithinOneToFive) {
  RoleBase& mate = MakeRole();
  // The last two arguments are the levels of the two weapons. 0 is raised to 1 and 9 is lowered to
  // 5, so each case falls outside a different end of the range.
  ASSERT_TRUE(mate.Net_InitFightProps("M4", "AK", 0, 9));
  WeaponBase& m4 = *mate.weaponDic.at("M4");
  WeaponBase& ak = *mate.weaponDic.at("AK");
  EXPECT_EQ(mate.currectWeapon.get(), &m4);
  EXPECT_EQ(m4.dynamicInfo.Level, 1);
  EXPECT_EQ(ak.dynamicInfo.Level, 5);
  EXPECT_EQ(ak.transform().parent(), mate.showWeaponPoint.get());
  // The AK's row asks for a scale of 2, which applies to the first-person weapon only; in a
  // team-mate's hand the scale stays 1.
  EXPECT_EQ(ak.transform().localScale(), (eng::Vector3{1, 1, 1}));
}

TEST_F(RoleWeapons, TheLevelRootMakesTheMainRoleWithItsBridgeAndCameraAndTellsTheEnemies) {
  eng::Object& root = engine.CreateObject("UILevel_IphoneX");
  root.SetTag("T_UILevel");
  UILevel& level = root.AddComponent<UILevel>();
  MakePath(root.transform(), "MoveJoystick").object().AddComponent<eng::Joystick>();
  MakePath(root.transform(), "Tween_Shot_Run_Grenade/GrenadeJoystick").object().AddComponent<eng::Joystick>();
  eng::Object& spawn = engine.CreateObject("Spawn");
  // A place away from the origin, so that the position check cannot pass on a role left at zero.
  spawn.transform().SetPosition({3, 0, 4});
  assets.Write("Role/Animators/C10001.controller", roletest::ControllerText());
  assets.Write("Role/Prefabs/C10001.prefab",
               R"({"components": [{"type": "Animator", "fields": {"controller": "Role/Animators/C10001"}},
                                  {"type": "RoleBase"}],
    "children": [{"name": "Bip001", "children": [{"name": "Bip001 Pelvis", "children": [{"name": "Bip001 Spine",
      "children": [{"name": "Bip001 Spine1", "children": [{"name": "Bip001 Neck"}, {"name": "Bip001 R UpperArm",
        "children": [{"name": "Bip001 R Forearm", "children": [{"name": "Bip001 R Hand"}]}]}]}]}]}]}]})");
  // The two files have just been written. With the cache emptied, InitRolePrefabs reads them from
  // the folder instead of using an earlier result.
  engine.Module<eng::Resources>().ClearCache();
  RoleBase* role = level.InitRolePrefabs("C10001", spawn.transform());
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->transform().position(), (eng::Vector3{3, 0, 4}));
  // One and the same role must be reachable through the level, the fighting objects manager and
  // the enemy manager.
  EXPECT_EQ(level.TheMainPlayer.get(), role);
  EXPECT_EQ(FightingObjectsManager::Instance().TheMainRole.get(), role);
  EXPECT_EQ(FightingObjectsManager::Instance().TheMainRoleGO.get(), &role->object());
  EXPECT_EQ(EnemyMgr::Instance().theHero.get(), role);
  // The prefab lists only an Animator and a RoleBase, so the input bridge and the camera must have
  // been added in code while the role was made.
  ASSERT_NE(role->GetComponent<MainPlayerInput>(), nullptr);
  EXPECT_TRUE(role->GetComponent<MainPlayerInput>()->isClick);
  ASSERT_NE(role->GetComponent<FollowCamera>(), nullptr);
  EXPECT_TRUE(role->GetComponent<FollowCamera>()->camera);
  EXPECT_TRUE(role->isInLevel);
}

// Puts buffs straight on a role and journals the two crosshair events, so that a test can compare
// movement and HUD events for the same step.
class RoleBuffedMovement : public RoleFixture {
 protected:
  RoleBuffedMovement() {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::EnlargeCorssHairBody_0i_1b,
                    [this](int spread, bool) { hub_.Note("spread " + std::to_string(spread)); });
    hub.AddListener(ev::RebackCrossHairBody, [this] { hub_.Note("reback"); });
  }
  static void Give(RoleBase& role, BuffType type) {
    // Writes the dictionary entry directly, without any other method of the role. A second buff of
    // the same type would replace the first.
    role.buffDic[type] = std::make_shared<BaseBuff>(type, 100.0f, role);
  }
  HubJournal hub_;
};

TEST_F(RoleBuffedMovement, ADizzyRoleWalksAgainstTheStickAndABrokenTendonHoldsIt) {
  struct Case {
    const char* what;
    BuffType buff;
    float ws, ad;
    float alongForward, alongRight;  // metres per second
    std::vector<std::string> events;
  };
  // The diagonal speed is 0.9 of the set speed, 0.9 * 4 = 3.6 m/s. Split equally over the two axes
  // that is 3.6 * 0.707 = 2.55 m/s on each, and the dizzy case expects both negated.
  const float d = 0.9f * 4 * std::sqrt(0.5f);
  const Case cases[] = {
      {"dizzy, forward", BuffType::Dizzy, 1, 0, -4, 0, {"spread 15"}},
      {"dizzy, diagonal", BuffType::Dizzy, 0.5f, 0.5f, -d, -d, {"spread 18"}},
      {"broken tendon", BuffType::BrokenTendon, 1, 1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoleBase& role = MakeRole();
    StartFight(role);
    role.SetMoveSpeed(4);
    role.MoveWS = c.ws;
    role.MoveAD = c.ad;
    // Sideways grenade input is added for this case only, the one that also requires the facing to
    // stay unchanged.
    if (c.buff == BuffType::BrokenTendon) role.GrenadeAD = 1;
    // One step without the buff sets the role in motion first. Position, facing and the emptied
    // journal are taken after it, so that only the buffed step is measured.
    Step();
    Give(role, c.buff);
    const eng::Vector3 before = role.transform().position();
    const eng::Quaternion facing = role.transform().rotation();
    hub_.lines.clear();
    Step();
    const eng::Vector3 moved = role.transform().position() - before;
    // Forward is z and right is x. For the first case the role must move -4 / 32 = -0.125 m along
    // z in a step of 1/32 s.
    EXPECT_NEAR(moved.z, c.alongForward * kStep, 1e-3f);
    EXPECT_NEAR(moved.x, c.alongRight * kStep, 1e-3f);
    if (c.buff == BuffType::BrokenTendon) {
      EXPECT_TRUE(role.transform().rotation() == facing);
      // The tendon stops the displacement but not the animation: the role goes on moving its legs
      // on the spot.
      EXPECT_TRUE(role.myAnim->GetBool("Move"));
    }
    EXPECT_EQ(hub_.lines, c.events);
    // The role is removed before the next case, or it would go on stepping and add its own events
    // to the shared journal.
    engine.Destroy(role.object());
    engine.FlushDestroyed();
  }
}

TEST_F(RoleBuffedMovement, TheSubSpeedBuffHalvesTheSpeed) {
  RoleBase& role = MakeRole();
  Give(role, BuffType::SubSpeed);
  // The speed is a stored value, so the buff counts only once it is worked out again: 5 becomes
  // 2.5.
  role.updateMoveSpeed();
  EXPECT_FLOAT_EQ(role.MoveSpeed(), 2.5f);
}

}  // namespace
