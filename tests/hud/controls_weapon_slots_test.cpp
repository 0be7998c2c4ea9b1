// The weapon slots on their block: set-up from the role's two weapons, the
// switch with its 6 s (or 2 s) cool-down, the "0/0" red, the other slot's
// colour, the reload button's offer, and the switch's looks.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/change_weapon_ui.h"
#include "hud/shot_ui.h"
#include "tests/hud/controls_fixture.h"

namespace controlstest {
namespace {

constexpr int kFinger = 4;

class ControlsWeaponSlots : public ControlsScene {
 protected:
  ControlsWeaponSlots() {
    fire = Block("Tween_Shot_Run_Grenade");
    block = Block("ChangeWeapon");
    slots = Find<ChangeWeaponUI>(block, "");
    Steps(1);
  }
  // Sends the two weapons as the set-up event does in play. Ammunition that the labels should show
  // from the start has to be set before this call.
  void InitWeapons() {
    KvEventCenter::Instance().SendEvent(ev::InitWeaponUI_0o_1o, eng::Ref<WeaponBase>(first),
                                        eng::Ref<WeaponBase>(second));
  }
  // The click goes through the pointer dispatcher and not straight to the handler, so a locked
  // button has the chance to refuse it.
  void Click(const eng::Object& button) {
    eng::PointerDispatcher& pointers = engine.Module<eng::UiSystem>().pointers();
    const eng::Vector2 at = CentreOf(button);
    pointers.Press(kFinger, at);
    pointers.Release(kFinger, at);
  }

  eng::Object* fire = nullptr;
  eng::Object* block = nullptr;
  ChangeWeaponUI* slots = nullptr;
};

TEST_F(ControlsWeaponSlots, SetUpShowsTheFirstWeaponWithItsLevelAmmunitionAndAimsTheFireButton) {
  ASSERT_TRUE(slots);
  // The second number on a label is what is left outside the clip: 180 - 30 gives "30/150" and 40
  // - 2 gives "2/38".
  first->dynamicInfo.Clip = 30;
  first->dynamicInfo.Capacity = 180;
  second->dynamicInfo.Clip = 2;
  second->dynamicInfo.Capacity = 40;
  InitWeapons();
  EXPECT_EQ(slots->current(), first);
  EXPECT_TRUE(first->object().activeSelf());
  EXPECT_FALSE(second->object().activeSelf());
  EXPECT_EQ(slots->currectWeaponClipText->text, "30/150");
  EXPECT_EQ(slots->otherWeaponClipText->text, "2/38");
  EXPECT_EQ(Find<ShotUI>(fire, "ShotButton")->weapon.get(), first) << "found in the HUD, outside the block";
  EXPECT_EQ(slots->uiLevel.get(), level) << "the level root on the parent";
}

TEST_F(ControlsWeaponSlots, TheSwitchSwapsAndLocksSixSecondsOrTwoForC10005) {
  ASSERT_TRUE(slots);
  // The steps are the cool-down at 50 a second: 6 s are 300 and 2 s are 100.
  struct {
    const char* chosenRole;
    int lockedSteps;
  } cases[] = {{"C10001", 300}, {"C10005", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosenRole);
    DataCenter::Instance().m_UserArgs.currectRole = c.chosenRole;
    InitWeapons();
    Click(slots->btn->object());
    EXPECT_EQ(slots->current(), second);
    EXPECT_FALSE(first->object().activeSelf());
    EXPECT_TRUE(second->object().activeSelf());
    EXPECT_EQ(role->currectWeapon.get(), second);
    EXPECT_FALSE(slots->btn->interactable);
    // The second click comes two steps before the cool-down ends and must change nothing. Three
    // more steps then pass the end, at 301 or 101.
    Steps(c.lockedSteps - 2);
    Click(slots->btn->object());
    EXPECT_EQ(slots->current(), second) << "the cool-down still runs";
    // The same event makes the switch usable when no cool-down runs. Here it must leave the button
    // locked and the red look showing.
    KvEventCenter::Instance().SendEvent(ev::UI_OpenChangeWeaponBtn);
    EXPECT_FALSE(slots->btn->interactable) << "a fire cool-down's end shows the look only";
    EXPECT_TRUE(slots->red->object().activeSelf());
    Steps(3);
    EXPECT_TRUE(slots->btn->interactable);
    Click(slots->btn->object());
    EXPECT_EQ(slots->current(), first);
    // The click back to the first weapon started a cool-down of its own. It has to run out here,
    // or the next row's first click would be refused.
    Steps(c.lockedSteps + 2);
  }
}

TEST_F(ControlsWeaponSlots, SpentWeaponsReadZeroSlashZeroInRedAndTheOtherSlotTakesItsIconsColour) {
  ASSERT_TRUE(slots);
  InitWeapons();
  // A colour that is neither white nor the warning red, so the check can tell that the other
  // slot's label took it from the icon.
  slots->otherWeaponImage->color = eng::Color{0.2f, 0.9f, 0.4f, 1};
  struct {
    int clip, ammo;
    bool red;
  } cases[] = {{0, 0, true}, {0, 5, false}, {3, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.clip) + "/" + std::to_string(c.ammo));
    first->CurClip = second->CurClip = c.clip;
    first->CurAmmo = second->CurAmmo = c.ammo;
    KvEventCenter::Instance().SendEvent(ev::UI_UpdateChangeWeaponAllUI);
    const eng::Color red{1, 0.2f, 0.2f, 1};
    EXPECT_EQ(slots->currectWeaponClipText->color, c.red ? red : eng::Color::White());
    EXPECT_EQ(slots->otherWeaponClipText->color, c.red ? red : slots->otherWeaponImage->color);
  }
}

TEST_F(ControlsWeaponSlots, TheReloadButtonIsOfferedOnlyWhenAReloadCanStart) {
  ASSERT_TRUE(slots);
  InitWeapons();
  eng::Object& button = slots->reloadBtn->object();
  // The second row is the one that offers the button. The others each change one thing about it:
  // the clip is full, the reserve is empty, or a reload is already due.
  struct {
    const char* name;
    int clip, ammo;
    bool due;
    bool offered;
  } cases[] = {
      {"full clip", 30, 150, false, false},
      {"cartridges missing", 12, 150, false, true},
      {"reserve empty", 12, 0, false, false},
      {"a reload is due", 12, 150, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    first->CurClip = c.clip;
    first->CurAmmo = c.ammo;
    // The click in the second row leaves NeedReload true, so each row writes it afresh and the
    // third is judged by its empty reserve alone.
    role->NeedReload = c.due;
    KvEventCenter::Instance().SendEvent(ev::UI_UpdateChangeWeaponUIText);
    EXPECT_EQ(button.activeSelf(), c.offered);
    if (!c.offered) continue;
    Click(button);
    EXPECT_TRUE(role->NeedReload);
    EXPECT_FALSE(button.activeSelf());
  }
  // The last row left a reload due and 150 in reserve. Clearing the flag makes the button due to
  // be offered again, so the hide event has something to hide.
  role->NeedReload = false;
  first->CurClip = 12;
  KvEventCenter::Instance().SendEvent(ev::UI_UpdateChangeWeaponUIText);
  KvEventCenter::Instance().SendEvent(ev::UI_HideReloadBtn);
  EXPECT_FALSE(button.activeSelf());
}

TEST_F(ControlsWeaponSlots, TheCloseEventGreysTheSwitchAndTheOpenEventRestoresIt) {
  ASSERT_TRUE(slots);
  InitWeapons();
  KvEventCenter::Instance().SendEvent(ev::UI_CloseChangeWeaponBtn);
  EXPECT_FALSE(slots->btn->interactable);
  EXPECT_TRUE(slots->gruy->object().activeSelf());
  // The close event uses the grey look. The red one belongs to the switch's own cool-down, which
  // is not running here.
  EXPECT_FALSE(slots->red->object().activeSelf());
  KvEventCenter::Instance().SendEvent(ev::UI_OpenChangeWeaponBtn);
  EXPECT_TRUE(slots->btn->interactable);
  EXPECT_FALSE(slots->gruy->object().activeSelf());
}

}  // namespace
}  // namespace controlstest
