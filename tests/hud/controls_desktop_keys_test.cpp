// The HUD by keyboard and mouse: each key presses its button only while
// the button is shown, enabled and not masked; the cursor is captured while
// play runs, its motion turning the view and its left button firing; G
// aims ahead with the view and throws on release, the right button cancels;
// Esc closes the open panel or pauses; M opens and closes the big map.
// Losing the focus lets go of what was held, a grenade aim unthrown; ten
// fingers each work their own control.
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/change_weapon_ui.h"
#include "hud/desktop_keys.h"
#include "hud/drink_ui.h"
#include "hud/drug_and_food_ui.h"
#include "hud/grenade_ui.h"
#include "hud/min_map.h"
#include "hud/screen_drag_area.h"
#include "hud/shop_ui.h"
#include "hud/shot_ui.h"
#include "level/auto_mat_buy_button.h"
#include "tests/hud/controls_fixture.h"

namespace controlstest {
namespace {

using eng::Key;
using eng::MouseButton;

float Gap(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

eng::Object& FullScreen(eng::Engine& engine, eng::Object& parent, const std::string& name, float alpha) {
  eng::Object& o = engine.CreateObject(name);
  auto& rect = o.AddComponent<eng::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  o.AddComponent<eng::Image>().color = eng::Color{0, 0, 0, alpha};
  o.transform().SetParent(&parent.transform(), false);
  return o;
}

class ControlsDesktopKeys : public ControlsScene {
 protected:
  ControlsDesktopKeys() {
    look = &FullScreen(engine, *canvas, "ScreenDragArea", 0).AddComponent<ScreenDragArea>();
    fire = Block("Tween_Shot_Run_Grenade");
    weapons = Block("ChangeWeapon");
    props = Block("Props");
    mask = &FullScreen(engine, *canvas, "bigMask", 0.5f);
    mask->SetActive(false);
    level->bigMask = eng::Ref<eng::Object>(mask);
    keys = Find<DesktopKeys>(fire, "");
    slots = Find<ChangeWeaponUI>(weapons, "");
    grenade = Find<GrenadeUI>(fire, "GrenadeJoystick");
    camera = &engine.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<eng::Camera>();
    camera->transform().SetParent(&role->transform(), false);
    if (grenade) {
      grenade->InitUI();
      grenade->Init();
    }
    Steps(1);
    KvEventCenter::Instance().SendEvent(ev::InitWeaponUI_0o_1o, eng::Ref<WeaponBase>(first),
                                        eng::Ref<WeaponBase>(second));
    role->SetDrinkNum(3);
    role->SetDrugNum(3);
    role->SetFoodNum(3);
    role->SetGrenadeNum(3);
    Steps(1);
  }
  void Tap(Key key) {
    input->KeyDown(key);
    input->KeyUp(key);
    Steps(1);
  }

  ScreenDragArea* look = nullptr;
  eng::Object* fire = nullptr;
  eng::Object* weapons = nullptr;
  eng::Object* props = nullptr;
  eng::Object* mask = nullptr;
  eng::Object* camera = nullptr;
  DesktopKeys* keys = nullptr;
  ChangeWeaponUI* slots = nullptr;
  GrenadeUI* grenade = nullptr;
};

// Each key's effect, first behind the mask (nothing happens), then open.
TEST_F(ControlsDesktopKeys, KeysPressTheirButtonsOnlyWhenNotMasked) {
  ASSERT_TRUE(keys && slots);
  struct {
    const char* name;
    std::function<void()> press;
    std::function<bool()> happened;
  } cases[] = {
      {"R reloads", [&] { first->CurClip = 12; KvEventCenter::Instance().SendEvent(ev::UI_UpdateChangeWeaponUIText);
                          Tap(Key::R); },
       [&] { return role->NeedReload; }},
      {"1 drinks", [&] { Tap(Key::Alpha1); }, [&] { return role->DrinkNum() == 2; }},
      {"2 takes a drug", [&] { Tap(Key::Alpha2); }, [&] { return role->DrugNum() == 2; }},
      {"3 eats", [&] { Tap(Key::Alpha3); }, [&] { return role->FoodNum() == 2; }},
      {"Q switches", [&] { Tap(Key::Q); }, [&] { return slots->current() == second; }},
      {"Shift held runs", [&] { input->KeyDown(Key::LeftShift); Steps(1); }, [&] { return role->isRunOrWalk; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mask->SetActive(true);
    c.press();
    EXPECT_FALSE(c.happened()) << "masked";
    input->KeyUp(Key::LeftShift);
    Steps(1);
    mask->SetActive(false);
    c.press();
    EXPECT_TRUE(c.happened());
  }
  input->KeyUp(Key::LeftShift);
  Steps(1);
  EXPECT_FALSE(role->isRunOrWalk) << "the release walks again";
}

TEST_F(ControlsDesktopKeys, KeysLeaveHiddenAndDisabledButtonsAlone) {
  ASSERT_TRUE(slots);
  Tap(Key::R);
  EXPECT_FALSE(role->NeedReload) << "the reload button is hidden with a full clip";
  Tap(Key::Q);
  ASSERT_EQ(slots->current(), second);
  Tap(Key::Q);
  EXPECT_EQ(slots->current(), second) << "the switch is in its cool-down";
  input->Scroll({600, 400}, {0, 40});
  Steps(1);
  EXPECT_EQ(slots->current(), second) << "the wheel too";
  Steps(300);
  input->Scroll({600, 400}, {0, -40});
  Steps(1);
  EXPECT_EQ(slots->current(), first) << "the wheel switches once the cool-down is over";
  Tap(Key::Alpha1);
  Tap(Key::Alpha1);
  EXPECT_EQ(role->DrinkNum(), 2) << "the drink button's 5 s";
}

TEST_F(ControlsDesktopKeys, WhilePlayRunsTheCursorIsCapturedAndItsMotionTurnsTheView) {
  ASSERT_TRUE(keys);
  EXPECT_TRUE(keys->capturing());
  EXPECT_TRUE(input->cursorCaptured());
  input->MouseMotion({25, 10});
  Steps(1);
  EXPECT_NEAR(Gap(role->transform().eulerAngles().y, 5), 0, 1e-3f) << "5 pixels a degree across";
  EXPECT_NEAR(Gap(camera->transform().localEulerAngles().x, -1), 0, 1e-3f) << "10 a degree up";
  mask->SetActive(true);
  Steps(1);
  EXPECT_FALSE(input->cursorCaptured()) << "free for the menus";
  input->MouseMotion({25, 0});
  Steps(1);
  EXPECT_NEAR(Gap(role->transform().eulerAngles().y, 5), 0, 1e-3f);
  mask->SetActive(false);
  eng::Time::SetTimeScale(0);
  Steps(1);
  EXPECT_FALSE(input->cursorCaptured()) << "nor while the clock stands";
  eng::Time::SetTimeScale(1);
}

TEST_F(ControlsDesktopKeys, TheCapturedLeftButtonIsTheFireButtonHeldOrTapped) {
  ASSERT_TRUE(keys && slots);
  // Pressed over the switch: a held cursor clicks no widget, it fires.
  const eng::Vector2 overSwitch = CentreOf(slots->btn->object());
  input->Press(eng::kMousePointerId, overSwitch);
  Steps(2);
  EXPECT_EQ(first->CurClip, 29);
  Steps(10);
  EXPECT_EQ(first->CurClip, 27) << "held, once per 0.1 s";
  input->Release(eng::kMousePointerId, overSwitch);
  Steps(10);
  EXPECT_EQ(first->CurClip, 27);
  EXPECT_EQ(slots->current(), first) << "the switch heard nothing";
  // A tap well after the last shot fires once.
  input->Press(eng::kMousePointerId, overSwitch);
  input->Release(eng::kMousePointerId, overSwitch);
  Steps(10);
  EXPECT_EQ(first->CurClip, 26);
  // With the cursor free the same press is the switch's.
  keys->captureCursor = false;
  Steps(1);
  input->Press(eng::kMousePointerId, overSwitch);
  input->Release(eng::kMousePointerId, overSwitch);
  Steps(5);
  EXPECT_EQ(slots->current(), second);
  EXPECT_EQ(first->CurClip, 26);
}

TEST_F(ControlsDesktopKeys, GAimsAheadWithTheViewThrowsOnReleaseAndTheRightButtonCancels) {
  ASSERT_TRUE(grenade && grenade->aimUI);
  input->KeyDown(Key::G);
  Steps(2);
  EXPECT_TRUE(grenade->aiming());
  EXPECT_NEAR(grenade->aimUI->transform().position().z, 15, 1e-3f);
  role->transform().SetEulerAngles({0, 90, 0});
  Steps(1);
  EXPECT_NEAR(grenade->aimUI->transform().position().x, 15, 1e-3f) << "the marker turns with the view";
  input->KeyUp(Key::G);
  Steps(1);
  EXPECT_FALSE(grenade->aiming());
  EXPECT_EQ(role->GrenadeNum(), 2);
  Steps(160);
  input->KeyDown(Key::G);
  Steps(2);
  ASSERT_TRUE(grenade->aiming());
  input->ButtonDown(MouseButton::Right);
  Steps(1);
  EXPECT_FALSE(grenade->aiming());
  input->KeyUp(Key::G);
  input->ButtonUp(MouseButton::Right);
  Steps(1);
  EXPECT_EQ(role->GrenadeNum(), 2) << "cancelled, nothing thrown";
}

// The pause opened (or any mask) while G is held: its release under the
// panel throws nothing.
TEST_F(ControlsDesktopKeys, AnAimThatAMaskCoversIsCancelledNotThrown) {
  ASSERT_TRUE(grenade);
  input->KeyDown(Key::G);
  Steps(2);
  ASSERT_TRUE(grenade->aiming());
  mask->SetActive(true);
  Steps(1);
  EXPECT_FALSE(grenade->aiming());
  input->KeyUp(Key::G);
  Steps(1);
  EXPECT_EQ(role->GrenadeNum(), 3) << "nothing thrown under the mask";
  mask->SetActive(false);
  Steps(60);
  input->KeyDown(Key::G);
  Steps(2);
  EXPECT_TRUE(grenade->aiming()) << "G aims again once play runs";
  input->KeyUp(Key::G);
  Steps(1);
  EXPECT_EQ(role->GrenadeNum(), 2);
}

// E buys at a machine only while the buy button is shown (a machine is
// near) and out of its cool-down.
TEST_F(ControlsDesktopKeys, EBuysOnlyWhileTheBuyButtonIsOffered) {
  eng::Object* vending = Block("AutoMatBuyButton");
  auto* buy = Find<AutoMatBuyButton>(vending, "");
  ASSERT_TRUE(buy && buy->buyBtn);
  int pressed = 0;
  buy->buyBtn->onClick.AddListener([&] { ++pressed; });
  Tap(Key::E);
  EXPECT_EQ(pressed, 0) << "no machine near: the button is hidden";
  buy->Show(&role->object());
  Tap(Key::E);
  EXPECT_EQ(pressed, 1);
  buy->buyBtn->interactable = false;
  Tap(Key::E);
  EXPECT_EQ(pressed, 1) << "in its cool-down";
}

TEST_F(ControlsDesktopKeys, EscapeClosesTheOpenPanelElsePauses) {
  ASSERT_TRUE(keys);
  auto button = [&](const std::string& name, int& count) -> eng::Button& {
    eng::Object& o = engine.CreateObject(name);
    auto& rect = o.AddComponent<eng::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.9f};
    rect.sizeDelta = {80, 40};
    o.AddComponent<eng::Image>();
    auto& b = o.AddComponent<eng::Button>();
    b.onClick.AddListener([&count] { ++count; });
    o.transform().SetParent(&canvas->transform(), false);
    return b;
  };
  int paused = 0, closed = 0;
  eng::Button& pause = button("PauseButton", paused);
  eng::Button& close = button("CloseButton", closed);
  keys->pauseButton = eng::Ref<eng::Button>(&pause);
  keys->closeButtons = {eng::Ref<eng::Button>(&close)};
  Tap(Key::Escape);
  EXPECT_EQ(closed, 1) << "the panel's close button is shown on top";
  EXPECT_EQ(paused, 0);
  close.object().SetActive(false);
  Tap(Key::Escape);
  EXPECT_EQ(paused, 1);
  mask->transform().SetParent(nullptr, false);
  mask->transform().SetParent(&canvas->transform(), false);  // back on top
  mask->SetActive(true);
  Tap(Key::Escape);
  EXPECT_EQ(paused, 1) << "the mask covers the pause button";
}

// The shop covers the pause button with the mask and names no close
// button: Esc reaches it through the shop's own escape.
TEST_F(ControlsDesktopKeys, EscapeInTheShopCancelsItsConfirmationThenLeaves) {
  eng::Object* block = Block("Shop");
  auto* shop = Find<ShopUI>(block, "");
  ASSERT_TRUE(shop && shop->exitPlane);
  level->shop = eng::Ref<ShopUI>(shop);
  shop->Init(level);
  level->OpenShop();
  ASSERT_TRUE(shop->open());
  shop->ShowExitPlane();
  Tap(Key::Escape);
  EXPECT_FALSE(shop->exitPlane->activeSelf());
  EXPECT_TRUE(shop->open());
  Tap(Key::Escape);
  EXPECT_FALSE(shop->open());
  EXPECT_FALSE(level->menus().IsOpen(MenuScreen::Shop));
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(level->menus().IsOpen(MenuScreen::Pause)) << "the Esc that left the shop paused nothing";
}

// The map block spans the canvas and its middle is covered by the look
// area: M goes by the small map in its corner. While the big map shows, M
// or Esc closes it (Esc does not pause).
TEST_F(ControlsDesktopKeys, MOpensTheBigMapFromTheCornerAndMOrEscapeClosesIt) {
  eng::Object* block = Block("MinMap");
  auto* map = Find<MinMap>(block, "");
  ASSERT_TRUE(keys && map);
  level->minMap = eng::Ref<MinMap>(map);
  mask->transform().SetParent(nullptr, false);
  mask->transform().SetParent(&canvas->transform(), false);  // on top of the map
  mask->SetActive(true);
  Tap(Key::M);
  EXPECT_FALSE(map->bigMapOpen()) << "masked";
  mask->SetActive(false);
  Tap(Key::M);
  ASSERT_TRUE(map->bigMapOpen());
  Steps(1);
  EXPECT_FALSE(input->cursorCaptured()) << "free while the big map shows";
  Tap(Key::M);
  EXPECT_FALSE(map->bigMapOpen());
  Tap(Key::M);
  ASSERT_TRUE(map->bigMapOpen());
  Tap(Key::Escape);
  EXPECT_FALSE(map->bigMapOpen());
  EXPECT_FALSE(level->menus().IsOpen(MenuScreen::Pause));
  Steps(1);
  EXPECT_TRUE(input->cursorCaptured());
}

TEST_F(ControlsDesktopKeys, LosingTheFocusLetsGoOfRunAndFire) {
  ASSERT_TRUE(grenade);
  input->KeyDown(Key::LeftShift);
  input->KeyDown(Key::Space);
  Steps(2);
  ASSERT_TRUE(role->isRunOrWalk);
  eng::InputEvent lost;
  lost.type = eng::InputEventType::FocusLost;
  input->Push(lost);
  Steps(1);
  const int clip = first->CurClip;
  Steps(20);
  EXPECT_FALSE(role->isRunOrWalk);
  EXPECT_EQ(first->CurClip, clip) << "the fire button was let go";
}

// Focus lost mid-aim, by key or by finger: the aim is put away, nothing is
// thrown and the marker hides (the release never came).
TEST_F(ControlsDesktopKeys, LosingTheFocusMidAimPutsTheGrenadeAwayUnthrown) {
  ASSERT_TRUE(grenade && grenade->aimUI);
  eng::InputEvent lost;
  lost.type = eng::InputEventType::FocusLost;
  const std::function<void()> aims[] = {
      [&] { input->KeyDown(Key::G); },
      [&] {
        const eng::Vector2 stick = CentreOf(grenade->object());
        input->Press(3, stick);
        input->Move(3, stick + eng::Vector2{0, 60});
        input->Move(3, stick + eng::Vector2{0, 120});
      },
  };
  for (const auto& aim : aims) {
    aim();
    Steps(2);
    ASSERT_TRUE(grenade->aiming());
    input->Push(lost);
    Steps(2);
    EXPECT_FALSE(grenade->aiming());
    EXPECT_FALSE(grenade->aimUI->activeSelf());
    EXPECT_EQ(role->GrenadeNum(), 3) << "nothing thrown";
    Steps(40);
  }
}

// Ten fingers down at once on ten different controls: each acts as if it
// were alone, and every release lets go of its own.
TEST_F(ControlsDesktopKeys, TenFingersAtOnceEachWorkTheirOwnControl) {
  ASSERT_TRUE(grenade && slots);
  auto centre = [&](const std::string& path, eng::Object* block) { return CentreOf(*Child(block, path)); };
  const eng::Vector2 spots[] = {
      centre("ShotButton", fire),   centre("RunButton", fire), CentreOf(grenade->object()),
      centre("Drink", props),       centre("Drug", props),     centre("Food", props),
      centre("ChangeButton", weapons), {300, 600},             {600, 650}, {700, 500},
  };
  int finger = 1;
  for (const eng::Vector2& at : spots) input->Press(finger++, at);
  Steps(3);
  EXPECT_LT(first->CurClip, 30) << "fire";
  EXPECT_TRUE(role->isRunOrWalk) << "run";
  EXPECT_FALSE(grenade->aiming()) << "a grenade finger that does not pull stays in the dead zone";
  finger = 1;
  for (const eng::Vector2& at : spots) input->Release(finger++, at);
  Steps(3);
  EXPECT_EQ(role->DrinkNum(), 2);
  EXPECT_EQ(role->DrugNum(), 2);
  EXPECT_EQ(role->FoodNum(), 2);
  EXPECT_EQ(slots->current(), second) << "switch";
  EXPECT_EQ(role->GrenadeNum(), 3) << "nothing thrown from the dead zone";
  EXPECT_FALSE(role->isRunOrWalk);
  const int clip = second->CurClip;
  Steps(60);
  EXPECT_EQ(second->CurClip, clip) << "no finger holds fire";
}

}  // namespace
}  // namespace controlstest
