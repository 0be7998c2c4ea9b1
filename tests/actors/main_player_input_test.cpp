// The joystick bridge of the local role, the level root's making of the
// single-player role, and the developer components.
#include <gtest/gtest.h>

#include <string>

#include "actors/developer_components.h"
#include "actors/fighting_objects_manager.h"
#include "actors/main_player_input.h"
#include "actors/role_base.h"
#include "engine/base/log.h"
#include "engine/ui/joystick.h"
#include "hud/ui_level.h"
#include "tests/actors/role_fixture.h"

namespace {

using roletest::RoleFixture;

// Builds level roots with chosen parts left out, to see the input component either copy two
// joysticks into the role or stay unbound and log why. LevelRoot makes the tagged object and its
// sticks, and Stick finds them again by path. InitRoleInfo does the binding, so the root has to
// exist before that call; Step then advances the scene. The role-making test reuses the root and
// changes the prefab text and the data row from case to case. The last test needs none of this and
// checks a damage sum.
class JoystickBridge : public RoleFixture {
 protected:
  // A level root tagged "T_UILevel" with the joysticks asked for.
  eng::Object& LevelRoot(bool move = true, bool grenade = true, bool view = true) {
    eng::Object& root = engine.CreateObject("UILevel_IphoneX");
    // The bridge looks for the root by this tag, not by its name; the sticks are then found by
    // their paths below it.
    root.SetTag("T_UILevel");
    if (view) root.AddComponent<UILevel>();
    if (move) MakePath(root.transform(), "MoveJoystick").object().AddComponent<eng::Joystick>();
    if (grenade) {
      MakePath(root.transform(), "Tween_Shot_Run_Grenade/GrenadeJoystick").object().AddComponent<eng::Joystick>();
    }
    return root;
  }
  // Neither the found transform nor the component is checked, so the path must be one that
  // LevelRoot made with that stick switched on.
  static eng::Joystick& Stick(eng::Object& root, std::string_view path) {
    return *root.transform().Find(path)->object().GetComponent<eng::Joystick>();
  }
};

TEST_F(JoystickBridge, WithoutTheLevelRootOrAJoystickTheBridgeStaysUnbound) {
  struct Case {
    const char* what;
    bool root, view, move, grenade;
    const char* logged;
  };
  // Each case takes one thing away. In the first, the other flags are never read, because no root
  // is made at all.
  const Case cases[] = {
      {"no level root", false, false, true, true, "no level root view tagged \"T_UILevel\""},
      {"a tagged object without the view", true, false, true, true, "no level root view"},
      {"no move joystick", true, true, false, true, "no joystick at \"MoveJoystick\""},
      {"no grenade joystick", true, true, true, false,
       "no joystick at \"Tween_Shot_Run_Grenade/GrenadeJoystick\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Object* root = c.root ? &LevelRoot(c.move, c.grenade, c.view) : nullptr;
    RoleBase& role = MakeRole();
    // Opened after the root and the role are made, so only what the binding logs is counted.
    eng::LogCapture log;
    MainPlayerInput& input = role.object().AddComponent<MainPlayerInput>();
    input.InitRoleInfo("C10001");
    EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error));
    EXPECT_FALSE(input.isClick);
    EXPECT_FALSE(input.moveJoystick);
    // An unbound bridge is still updated, and has to get through that without a joystick to read.
    Step();
    EXPECT_EQ(role.MoveWS, 0);
    // The root must be gone before the next case, whose search by tag could otherwise find this
    // one.
    if (root) engine.Destroy(*root);
    engine.Destroy(role.object());
    engine.FlushDestroyed();
  }
}

TEST_F(JoystickBridge, ABoundBridgeCopiesBothSticksAndShowsTheRestingGrenadeStickButKeepsItsLock) {
  eng::Object& root = LevelRoot();
  RoleBase& role = MakeRole();
  MainPlayerInput& input = role.object().AddComponent<MainPlayerInput>();
  input.InitRoleInfo("C10001");
  ASSERT_TRUE(input.isClick);
  EXPECT_EQ(input.roleBase.get(), &role);
  eng::Joystick& move = Stick(root, "MoveJoystick");
  eng::Joystick& grenade = Stick(root, "Tween_Shot_Run_Grenade/GrenadeJoystick");
  // The x axis goes to MoveAD and the y axis to MoveWS. The two values differ so that a swap would
  // show.
  move.SetKeyAxes({0.6f, 0.8f});
  grenade.SetKeyAxes({-1, 0});
  Step();
  EXPECT_FLOAT_EQ(role.MoveAD, 0.6f);
  EXPECT_FLOAT_EQ(role.MoveWS, 0.8f);
  EXPECT_FLOAT_EQ(role.GrenadeAD, -1);
  EXPECT_FLOAT_EQ(role.GrenadeWS, 0);

  // A hidden grenade stick comes back once the aim rests and no throw runs.
  grenade.SetKeyAxes({0, 0});
  grenade.object().SetActive(false);
  // While this flag is set the stick stays hidden, even though the aim is at rest; clearing it
  // lets the next step bring the stick back.
  role.SetIsGrenadeOrWeapon(true);
  Step();
  EXPECT_FALSE(grenade.object().activeSelf());
  role.SetIsGrenadeOrWeapon(false);
  Step();
  EXPECT_TRUE(grenade.object().activeSelf());

  // The grenade control's own lock (its cool-downs, no grenade left) is not
  // the bridge's to lift: woken early, the stick threw grenades the role no
  // longer had.
  grenade.SetEnabled(false);
  Step();
  EXPECT_FALSE(grenade.enabled());
}

TEST_F(JoystickBridge, TheLevelRootMakesNoRoleWhenItsTemplateOrRowsAreMissing) {
  struct Case {
    const char* what;
    const char* templateText;
    bool row;
    const char* logged;
  };
  // The cases follow the making of a role from front to back: the template file, its RoleBase, the
  // role's row, and last the parts it needs to fight.
  const Case cases[] = {
      {"no template", nullptr, true, "no template \"Role\\Prefabs\\C10001\""},
      {"no RoleBase", R"({"components": []})", true, "has no RoleBase"},
      {"no role row", R"({"components": [{"type": "RoleBase"}]})", false, "\"C10001\" is refused"},
      {"no bones or animator", R"({"components": [{"type": "Animator"}, {"type": "RoleBase"}]})", true,
       "cannot fight"},
  };
  UILevel& level = *LevelRoot().GetComponent<UILevel>();
  eng::Object& spawn = engine.CreateObject("Spawn");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.templateText) assets.Write("Role/Prefabs/C10001.prefab", c.templateText);
    // Each case writes the same prefab path. Without clearing the cache, a template loaded by an
    // earlier case could be used in place of the new text.
    engine.Module<eng::Resources>().ClearCache();
    if (!c.row) data().RoleArgsDic.clear();
    eng::LogCapture log;
    EXPECT_EQ(level.InitRolePrefabs("C10001", spawn.transform()), nullptr);
    EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error));
    // A role that was made and then refused must be out of the scene before the search below,
    // which expects to find none.
    engine.FlushDestroyed();
    EXPECT_EQ(engine.FindObjectOfType<RoleBase>(), nullptr);
    EXPECT_FALSE(FightingObjectsManager::Instance().TheMainRole);
    EXPECT_FALSE(level.TheMainPlayer);
    // Puts back the row that one of the cases clears, so that case does not decide the outcome of
    // the next.
    SetRoleRow(RoleRow(100, 100));
  }
}

// Inside a test body plain Test names GoogleTest's own base class, so the component is written
// with a leading ::.
TEST_F(JoystickBridge, TheDamageDeveloperComponentCountsCriticalHitsDouble) {
  ::Test& test = engine.CreateObject("Test").AddComponent<::Test>();
  test.power = 10;
  test.number = 20;
  test.crit = 0.25f;
  // A quarter of the 20 hits, 5, count double: 150 from the ordinary ones and 100 from the
  // critical ones make the 250 that the component logs at the next step.
  EXPECT_FLOAT_EQ(test.ExpectedDamage(), 15 * 10 + 5 * 10 * 2);
  eng::LogCapture log;
  Step();
  EXPECT_TRUE(log.Contains("250"));
}

}  // namespace
