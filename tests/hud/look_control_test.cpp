// The look control on the level root's own template: a drag on free screen
// turns the local role and tilts its camera by the pixel rates, the camera
// stays within 45 degrees of the horizon, the fire and run buttons hand
// their drags on (the fire button firing all the while), and the move stick
// keeps its drags to itself.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/shell/all_components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/ui_system.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/run_walk_ui.h"
#include "hud/screen_drag_area.h"
#include "hud/shot_ui.h"
#include "hud/ui_level.h"
#include "tests/support/fresh_singletons.h"

namespace looktest {

using eng::Vector2;

constexpr float kFrame = 1.0f / 50;
constexpr int kFinger = 1;
// Screen points of the template's widgets on the 1334 x 750 screen.
constexpr Vector2 kFreeScreen{667, 400};
constexpr Vector2 kFireButton{1174, 170};
constexpr Vector2 kRunButton{1244, 350};
constexpr Vector2 kMoveStick{200, 200};

// How far apart two angles in degrees are (359.9999 reads as 0).
float Gap(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

eng::EngineConfig WithAssets() {
  eng::EngineConfig config;
  config.assetsRoot = DUSKFRONT_TEST_ASSETS;
  return config;
}

class LookControl : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
  LookControl() {
    engine.device().SetScreenSize(1334, 750);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/UILevel_IphoneX");
    if (!tmpl) {
      ADD_FAILURE() << "no level root template";
      return;
    }
    hud = &eng::Instantiate(*tmpl);
    role = &MakeRole("C10001");
    camera = &engine.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<eng::Camera>();
    camera->transform().SetParent(&role->transform(), false);
    UILevel::instance()->TheMainPlayer = eng::Ref<RoleBase>(role);
    area = hud->transform().Find("ScreenDragArea")->object().GetComponent<ScreenDragArea>();
    engine.RunFrame(kFrame);
  }

  RoleBase& MakeRole(const std::string& name) {
    RoleBase& r = engine.CreateObject(name).AddComponent<RoleBase>();
    WeaponBase& w = engine.CreateObject("WUZI").AddComponent<WeaponBase>();
    w.transform().SetParent(&r.transform(), false);
    w.staticInfo.name = "WUZI";
    w.staticInfo.speed = 0.1f;
    w.staticInfo.effectType = 1;  // no shot effect to spawn
    w.CurClip = w.MaxClip = 30;
    w.CurAmmo = w.MaxAmmo = 150;
    r.currectWeapon = eng::Ref<WeaponBase>(&w);
    return r;
  }

  // A press at `from`, a move by each step in turn, then the release.
  void Drag(Vector2 from, const std::vector<Vector2>& steps) {
    eng::PointerDispatcher& pointers = engine.Module<eng::UiSystem>().pointers();
    pointers.Press(kFinger, from);
    for (const Vector2& step : steps) pointers.Move(kFinger, from += step);
    pointers.Release(kFinger, from);
  }

  float Yaw() const { return role->transform().eulerAngles().y; }
  eng::Vector3 CameraAngles() const { return camera->transform().localEulerAngles(); }
  void FaceAhead() {
    role->transform().SetEulerAngles({0, 0, 0});
    camera->transform().SetLocalEulerAngles({0, 0, 0});
  }

  eng::Engine engine{WithAssets()};
  eng::Object* hud = nullptr;
  RoleBase* role = nullptr;
  eng::Object* camera = nullptr;
  ScreenDragArea* area = nullptr;
};

TEST_F(LookControl, ADragTurnsADegreePerFivePixelsAcrossAndTiltsADegreePerTenUpOrDown) {
  ASSERT_TRUE(area);
  struct {
    const char* name;
    std::vector<Vector2> steps;
    float yaw, pitch;
  } cases[] = {
      {"right turns right", {{30, 0}, {20, 0}}, 10, 0},
      {"left turns left", {{-25, 0}, {-25, 0}}, 350, 0},
      {"up looks up", {{0, 60}, {0, 40}}, 0, 350},
      {"down looks down", {{0, -100}}, 0, 10},
      {"both at once", {{40, -30}, {10, -20}}, 10, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FaceAhead();
    Drag(kFreeScreen, c.steps);
    EXPECT_NEAR(Gap(Yaw(), c.yaw), 0, 1e-3f);
    EXPECT_NEAR(Gap(CameraAngles().x, c.pitch), 0, 1e-3f);
  }
  // Screen y grows upwards: the camera's own view goes up with the finger,
  // and the role faces right after a drag to the right.
  FaceAhead();
  Drag(kFreeScreen, {{0, 100}});
  EXPECT_GT(camera->transform().forward().y, 0.1f);
  FaceAhead();
  Drag(kFreeScreen, {{50, 0}});
  EXPECT_GT(role->transform().forward().x, 0.1f);
}

TEST_F(LookControl, ThePitchStopsAt45DegreesBelowAndAboveTheHorizonButNotBefore) {
  struct {
    float pitch, result;
  } cases[] = {{44.9f, 44.9f}, {45, 45},   {45.1f, 45},     {180, 180},
               {314.9f, 315},  {315, 315}, {315.1f, 315.1f}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenDragArea::ClampedPitch(c.pitch).value_or(c.pitch), c.result) << c.pitch;
  }
}

// The clamp also levels the camera's yaw and roll; a flick of more than a
// right angle in one event would otherwise come back upside down.
TEST_F(LookControl, ALongDragOrAFastFlickEndsLevelAtTheLimit) {
  ASSERT_TRUE(area);
  struct {
    const char* name;
    std::vector<Vector2> steps;
    float pitch;
  } cases[] = {
      {"a long drag down", std::vector<Vector2>(20, {0, -40}), 45},
      {"a long drag up", std::vector<Vector2>(20, {0, 40}), 315},
      {"a flick down past straight down", {{0, -1500}}, 45},
      {"a flick up past straight up", {{0, 1500}}, 315},
      {"a flick of a whole turn", {{0, -3600}}, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FaceAhead();
    camera->transform().SetLocalEulerAngles({0, 20, 0});
    Drag(kFreeScreen, c.steps);
    const eng::Vector3 angles = CameraAngles();
    EXPECT_NEAR(Gap(angles.x, c.pitch), 0, 1e-3f);
    EXPECT_NEAR(Gap(angles.y, 0), 0, 1e-3f);
    EXPECT_NEAR(Gap(angles.z, 0), 0, 1e-3f);
  }
}

TEST_F(LookControl, TheFireAndRunButtonsHandTheirDragsOnToTheView) {
  ASSERT_TRUE(area);
  auto& shot = *hud->transform().Find("Tween_Shot_Run_Grenade/ShotButton")->object().GetComponent<ShotUI>();
  auto& run = *hud->transform().Find("Tween_Shot_Run_Grenade/RunButton")->object().GetComponent<RunWalkUI>();
  struct {
    const char* name;
    Vector2 at;
    const bool* inDrag;
  } cases[] = {{"fire", kFireButton, &shot.inDrag}, {"run", kRunButton, &run.inDrag}};
  eng::PointerDispatcher& pointers = engine.Module<eng::UiSystem>().pointers();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FaceAhead();
    pointers.Press(kFinger, c.at);
    pointers.Move(kFinger, c.at + Vector2{-20, 15});
    EXPECT_TRUE(*c.inDrag);
    EXPECT_NEAR(Gap(Yaw(), 356), 0, 1e-3f);
    EXPECT_NEAR(Gap(CameraAngles().x, 358.5f), 0, 1e-3f);
    pointers.Release(kFinger, c.at + Vector2{-20, 15});
    EXPECT_FALSE(*c.inDrag);
    engine.RunFrame(kFrame);
  }
}

TEST_F(LookControl, ADragFromTheFireButtonFiresWhileItTurnsAndLiftingEndsBoth) {
  ASSERT_TRUE(area);
  WeaponBase& weapon = *role->currectWeapon;
  eng::PointerDispatcher& pointers = engine.Module<eng::UiSystem>().pointers();
  pointers.Press(kFinger, kFireButton);
  engine.RunFrame(kFrame);
  EXPECT_EQ(weapon.CurClip, 29) << "the press fires at the next step";
  Vector2 at = kFireButton;
  pointers.Move(kFinger, at += Vector2{-10, 0});  // the drag begins 10 px from the press
  for (int i = 0; i < 25; ++i) {  // half a second, 5 intervals of 0.1 s
    pointers.Move(kFinger, at += Vector2{-4, 0});
    engine.RunFrame(kFrame);
  }
  EXPECT_NEAR(Gap(Yaw(), 338), 0, 1e-3f);
  EXPECT_GE(29 - weapon.CurClip, 4);
  pointers.Release(kFinger, at);
  const int clip = weapon.CurClip;
  engine.RunFrames(25, kFrame);
  EXPECT_EQ(weapon.CurClip, clip) << "lifted, the button stops firing";
  pointers.Press(kFinger, kFreeScreen);
  pointers.Move(kFinger, kFreeScreen + Vector2{20, 0});
  pointers.Release(kFinger, kFreeScreen + Vector2{20, 0});
  EXPECT_NEAR(Gap(Yaw(), 342), 0, 1e-3f) << "and the next drag on free screen turns from there";
}

// A hidden button hears no release (the HUD slides away while a finger is
// on it); shown again, it must not fire on its own.
TEST_F(LookControl, AFireButtonHiddenWhileDraggedDoesNotFireWhenShownAgain) {
  ASSERT_TRUE(area);
  WeaponBase& weapon = *role->currectWeapon;
  eng::Object& button = hud->transform().Find("Tween_Shot_Run_Grenade/ShotButton")->object();
  eng::PointerDispatcher& pointers = engine.Module<eng::UiSystem>().pointers();
  pointers.Press(kFinger, kFireButton);
  pointers.Move(kFinger, kFireButton + Vector2{-20, 0});
  button.SetActive(false);
  pointers.Release(kFinger, kFireButton + Vector2{-20, 0});
  button.SetActive(true);
  const int clip = weapon.CurClip;
  engine.RunFrames(25, kFrame);
  EXPECT_EQ(weapon.CurClip, clip);
}

TEST_F(LookControl, ADragOnTheMoveStickDoesNotTurnTheView) {
  ASSERT_TRUE(area);
  Drag(kMoveStick, {{40, 0}, {20, 30}});
  EXPECT_NEAR(Gap(Yaw(), 0), 0, 1e-3f);
  EXPECT_NEAR(Gap(CameraAngles().x, 0), 0, 1e-3f);
  EXPECT_FALSE(area->roleTransform) << "the look control never heard of the drag";
}

TEST_F(LookControl, TheTransformsAreFoundAtTheFirstDragAndKept) {
  ASSERT_TRUE(area);
  EXPECT_FALSE(area->roleTransform);
  EXPECT_FALSE(area->cameraTransform);
  Drag(kFreeScreen, {{25, 0}});
  EXPECT_EQ(area->roleTransform.get(), &role->transform());
  EXPECT_EQ(area->cameraTransform.get(), &camera->transform());
  RoleBase& other = MakeRole("C10002");
  UILevel::instance()->TheMainPlayer = eng::Ref<RoleBase>(&other);
  Drag(kFreeScreen, {{25, 0}});
  EXPECT_NEAR(Gap(Yaw(), 10), 0, 1e-3f) << "the first role is kept";
  EXPECT_NEAR(Gap(other.transform().eulerAngles().y, 0), 0, 1e-3f);
}

// Before the role exists a drag changes nothing; the next one finds it.
TEST_F(LookControl, ADragBeforeTheRoleExistsIsHarmlessAndTheNextOneFindsIt) {
  ASSERT_TRUE(area);
  UILevel::instance()->TheMainPlayer = {};
  Drag(kFreeScreen, {{25, 0}});
  EXPECT_FALSE(area->roleTransform);
  EXPECT_NEAR(Gap(Yaw(), 0), 0, 1e-3f);
  UILevel::instance()->TheMainPlayer = eng::Ref<RoleBase>(role);
  Drag(kFreeScreen, {{25, 0}});
  EXPECT_NEAR(Gap(Yaw(), 5), 0, 1e-3f);
}

// Drags from widgets outside the template (the flashlight's) arrive through
// the hub alone.
TEST_F(LookControl, DragsSentThroughTheHubTurnTheView) {
  ASSERT_TRUE(area);
  eng::PointerEventData drag;
  drag.delta = {10, -20};
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::ScreenDrag_OnBeginDrag, &drag);
  hub.SendEvent(ev::ScreenDrag_OnDrag, &drag);
  hub.SendEvent(ev::ScreenDrag_OnEndDrag, &drag);
  EXPECT_NEAR(Gap(Yaw(), 2), 0, 1e-3f);
  EXPECT_NEAR(Gap(CameraAngles().x, 2), 0, 1e-3f);
}

}  // namespace looktest
