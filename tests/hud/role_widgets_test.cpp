// The HUD widgets that drive the player role: their cool-downs and locks,
// the weapon switch and reload button rules, the grenade stick's aim and
// cancel, and the consumable buttons' counts, each with its key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "app/shell/all_components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/change_weapon_ui.h"
#include "hud/drink_ui.h"
#include "hud/drug_and_food_ui.h"
#include "hud/grenade_ui.h"
#include "hud/messag_info_params.h"
#include "hud/shot_ui.h"
#include "hud/ui_level.h"
#include "tests/support/fresh_singletons.h"

namespace {

// Puts one role and a level root that names it into a real engine, then works each widget through
// events, simulated keys and direct calls. A widget receives its weapon or count by event, frames
// move its timers on, and the outcome is read from images, texts, object activity or the role
// itself. Time is counted in steps of 1/50 s, so 50 frames make a second and a 0.1 s cool-down
// takes 5. A tapped key uses up one frame, which the lock timings have to count.
constexpr float kFrame = 1.0f / 50;  // one physics step a frame

// The singleton helper is a base class, so it is constructed before the engine member and
// destroyed after it.
class RoleWidgets : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
  RoleWidgets() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    keys = &engine.Module<eng::InputModule>().UseTestSource();
    FightingObjectsManager::Instance().Init();
    eng::Object& o = engine.CreateObject("C10001");
    role = &o.AddComponent<RoleBase>();
    // The level root names the local role the widgets drive.
    engine.CreateObject("UILevel").AddComponent<UILevel>().TheMainPlayer = eng::Ref<RoleBase>(role);
  }

  // The reserve starts full because `ammo` sets both the current and the largest amount, so 0
  // means a weapon with no reserve at all. The component belongs to the engine, and the reference
  // lasts only as long as its object.
  WeaponBase& Weapon(const std::string& name, float speed, int clip, int maxClip, int ammo) {
    WeaponBase& w = engine.CreateObject(name).AddComponent<WeaponBase>();
    w.staticInfo.name = name;
    w.staticInfo.speed = speed;
    w.CurClip = clip;
    w.MaxClip = maxClip;
    w.CurAmmo = ammo;
    w.MaxAmmo = ammo;
    return w;
  }
  template <class T>
  T& Widget(const std::string& name) {
    return engine.CreateObject(name).AddComponent<T>();
  }
  // Press and release both arrive before the frame runs, so a widget must react to the press
  // itself and not to a key still held down.
  void Tap(eng::Key key) {
    keys->KeyDown(key);
    keys->KeyUp(key);
    engine.RunFrame(kFrame);
  }

  // Owns the objects and the input source that the two pointers below refer to, so they must not
  // be used beyond its life.
  eng::Engine engine;
  eng::TestInputSource* keys = nullptr;
  RoleBase* role = nullptr;
};

TEST_F(RoleWidgets, TheFireButtonsCoolDownLastsTheWeaponsSpeedAndThenOpensTheSwitch) {
  ShotUI& shot = Widget<ShotUI>("ShotButton");
  eng::Image& fill = engine.CreateObject("CD").AddComponent<eng::Image>();
  shot.cdImage = eng::Ref<eng::Image>(&fill);
  shot.SetWeapon(Weapon("WUZI", 0.1f, 30, 30, 150));
  int opened = 0;
  KvEventCenter::Instance().AddListener(ev::UI_OpenChangeWeaponBtn, [&] { ++opened; });
  engine.RunFrame(kFrame);
  KvEventCenter::Instance().SendEvent(ev::UpdateShotCD);
  EXPECT_FLOAT_EQ(fill.fillAmount, 1.0f);
  // Four frames are 0.08 s of the 0.1 s cool-down, so the switch must still be closed and the
  // image partly filled.
  engine.RunFrames(4, kFrame);
  EXPECT_EQ(opened, 0);
  EXPECT_GT(fill.fillAmount, 0.0f);
  // The total is now 0.12 s, one frame past the end to absorb rounding. The count of exactly 1
  // also shows that the event is not repeated on later frames.
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(opened, 1);
  EXPECT_FLOAT_EQ(fill.fillAmount, 0.0f);
}

TEST_F(RoleWidgets, TheSwitchSwapsTheWeaponsAndLocksForSixSecondsOrTwoForC10005) {
  struct {
    const char* chosenRole;
    // The lock in frames of 1/50 s: 300 are six seconds and 100 are two.
    int lockedFrames;
  } cases[] = {{"C10001", 300}, {"C10005", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosenRole);
    // Set before the panel is created, so the panel meets the chosen role from its first frame.
    DataCenter::Instance().m_UserArgs.currectRole = c.chosenRole;
    ChangeWeaponUI& panel = Widget<ChangeWeaponUI>("ChangeWeapon");
    WeaponBase& first = Weapon("WUZI", 0.1f, 30, 30, 150);
    WeaponBase& second = Weapon("DBS", 0.9f, 2, 2, 38);
    // The second weapon starts hidden, as it is not in hand, so the swap has to change both
    // objects.
    second.object().SetActive(false);
    engine.RunFrame(kFrame);
    KvEventCenter::Instance().SendEvent(ev::InitWeaponUI_0o_1o, eng::Ref<WeaponBase>(&first),
                                        eng::Ref<WeaponBase>(&second));
    Tap(eng::Key::Q);
    EXPECT_EQ(panel.current(), &second);
    EXPECT_FALSE(first.object().activeSelf());
    EXPECT_TRUE(second.object().activeSelf());
    // Together with the frame inside the tap, this makes 299 of 300 frames, or 99 of 100, just
    // short of the end of the lock.
    engine.RunFrames(c.lockedFrames - 2, kFrame);
    panel.OnChangeWeapon();
    EXPECT_EQ(panel.current(), &second) << "the lock still holds";
    engine.RunFrames(3, kFrame);  // a frame to spare for the sum of the steps
    panel.OnChangeWeapon();
    EXPECT_EQ(panel.current(), &first);
    // Without this the first case's panel would still be there to answer the next case's key and
    // weapon event.
    engine.Destroy(panel.object());
  }
}

// The reload button shows only while the weapon in hand can reload and no
// reload is due; pressing it asks for the reload and hides it.
TEST_F(RoleWidgets, TheReloadButtonIsOfferedOnlyWhenAReloadCanStart) {
  ChangeWeaponUI& panel = Widget<ChangeWeaponUI>("ChangeWeapon");
  eng::Object& button = engine.CreateObject("ReloadButton");
  panel.reloadButton = eng::Ref<eng::Object>(&button);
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
    WeaponBase& w = Weapon("WUZI", 0.1f, c.clip, 30, c.ammo);
    // The same weapon fills both places, so the case does not depend on which of the two is in
    // hand.
    KvEventCenter::Instance().SendEvent(ev::InitWeaponUI_0o_1o, eng::Ref<WeaponBase>(&w), eng::Ref<WeaponBase>(&w));
    // Written for each case because the key press of the case before may have left a reload due.
    role->NeedReload = c.due;
    engine.RunFrame(kFrame);
    EXPECT_EQ(button.activeSelf(), c.offered);
    Tap(eng::Key::R);
    // A reload already due stays due, and a full clip or an empty reserve leaves the flag false.
    EXPECT_EQ(role->NeedReload, c.due || c.offered) << "the key asks for a reload only when one can start";
    // Hidden after the key in every case, either because it was never offered or because a reload
    // is now due.
    EXPECT_FALSE(button.activeSelf());
  }
  // The last weapon holds 12 of 30 with a reserve of 150, so clearing the flag makes a reload
  // possible and the button is offered again. The event must then hide it at once, with no frame
  // in between.
  role->NeedReload = false;
  engine.RunFrame(kFrame);
  KvEventCenter::Instance().SendEvent(ev::UI_HideReloadBtn);
  EXPECT_FALSE(button.activeSelf());
}

TEST_F(RoleWidgets, TheGrenadeStickAimsFromTheRoleAndCancelsBackAtRest) {
  eng::Object& stickObject = engine.CreateObject("GrenadeJoystick");
  stickObject.AddComponent<eng::Joystick>();
  eng::Object& marker = engine.CreateObject("Marker");
  GrenadeUI& grenade = stickObject.AddComponent<GrenadeUI>();
  grenade.marker = eng::Ref<eng::Object>(&marker);
  // Away from the origin, so a marker placed without regard to the role would be noticed.
  role->object().transform().SetPosition({1, 0, 2});
  std::string message;
  KvEventCenter::Instance().AddListener(ev::ShowMessage_0o,
                                        [&](std::shared_ptr<MessagInfoParams> m) { message = m->txtId; });
  engine.RunFrame(kFrame);

  grenade.OnTouchStart();
  grenade.OnMoveStart();
  // With the stick not yet moved, the aim starts straight ahead along z.
  EXPECT_EQ(FightingObjectsManager::Instance().GrenadeMoveLastForward, (eng::Vector3{0, 0, 1}));
  // Inside the rest position nothing is readied.
  grenade.OnTouchUp();
  EXPECT_FALSE(grenade.aiming());
  EXPECT_TRUE(message.empty());

  // Held with the key: 15 m straight ahead of the role.
  keys->KeyDown(eng::Key::G);
  engine.RunFrames(2, kFrame);
  EXPECT_TRUE(grenade.aiming());
  EXPECT_TRUE(marker.activeSelf());
  // The role at (1, 0, 2) plus 15 along z gives (1, 0, 17).
  EXPECT_EQ(marker.transform().position(), (eng::Vector3{1, 0, 17}));
  // The cancel key: "CancelThrow", the marker hidden and the stick locked 0.5 s.
  Tap(eng::Key::X);
  EXPECT_FALSE(grenade.aiming());
  EXPECT_FALSE(marker.activeSelf());
  EXPECT_EQ(message, "CancelThrow");
  // The key is released and pressed anew, so the refusal below comes from the lock and not from a
  // press the widget had already used.
  keys->KeyUp(eng::Key::G);
  engine.RunFrame(kFrame);
  keys->KeyDown(eng::Key::G);
  engine.RunFrames(2, kFrame);
  EXPECT_FALSE(grenade.aiming()) << "locked";
  keys->KeyUp(eng::Key::G);
  // 25 frames are 0.5 s by themselves, and the four frames run since the cancel carry the total
  // safely past the lock.
  engine.RunFrames(25, kFrame);
  keys->KeyDown(eng::Key::G);
  engine.RunFrames(2, kFrame);
  EXPECT_TRUE(grenade.aiming()) << "the lock is over";
}

TEST_F(RoleWidgets, AConsumableButtonShowsItsCountAndLocksOnlyAfterAUse) {
  DrinkUI& drink = Widget<DrinkUI>("Drink");
  DrugAndFoodUI& food = engine.CreateObject("Food").AddComponent<DrugAndFoodUI>();
  eng::Text& count = engine.CreateObject("Count").AddComponent<eng::Text>();
  drink.countText = eng::Ref<eng::Text>(&count);
  eng::Image& lock = engine.CreateObject("Lock").AddComponent<eng::Image>();
  drink.lockImage = eng::Ref<eng::Image>(&lock);
  engine.RunFrame(kFrame);
  KvEventCenter::Instance().SendEvent(ev::UpdateDrinkNum_0i, 0);
  KvEventCenter::Instance().SendEvent(ev::UpdateDrugNum_0i, 3);  // the food button was made a drug button
  EXPECT_EQ(count.text, "0");
  // This button has no text linked, so its count is read from the widget directly.
  EXPECT_EQ(food.shownCount(), 3);
  Tap(eng::Key::Alpha1);
  EXPECT_FLOAT_EQ(lock.fillAmount, 0.0f) << "nothing to drink: no use, no lock";
  KvEventCenter::Instance().SendEvent(ev::UpdateDrinkNum_0i, 2);
  Tap(eng::Key::Alpha1);
  // The lock starts full but may already have run down during the tap's frame, so the check asks
  // for nearly full and not exactly 1.
  EXPECT_GT(lock.fillAmount, 0.9f);
}

}  // namespace
