// The fire and run buttons on their block: the fire cool-down's fill and
// its end, intervals that are not positive numbers, taps against holds, the
// empty look, and the run button's looks and its once-per-hold calls.
#include <cmath>
#include <limits>

#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/run_walk_ui.h"
#include "hud/shot_ui.h"
#include "hud/ui_event_listener.h"
#include "tests/hud/controls_fixture.h"

namespace controlstest {
namespace {

constexpr int kFinger = 1;

class ControlsFireRun : public ControlsScene {
 protected:
  ControlsFireRun() {
    block = Block("Tween_Shot_Run_Grenade");
    shot = Find<ShotUI>(block, "ShotButton");
    run = Find<RunWalkUI>(block, "RunButton");
    fill = Find<eng::Image>(block, "ShotButton/CD");
    KvEventCenter::Instance().AddListener(ev::UI_OpenChangeWeaponBtn, [this] { ++opened; });
    Steps(1);
  }
  eng::PointerDispatcher& pointers() { return engine.Module<eng::UiSystem>().pointers(); }
  int Fired() const { return 30 - first->CurClip; }

  eng::Object* block = nullptr;
  ShotUI* shot = nullptr;
  RunWalkUI* run = nullptr;
  eng::Image* fill = nullptr;
  int opened = 0;
};

TEST_F(ControlsFireRun, TheBlockCarriesItsWidgetsAndTheirLooks) {
  ASSERT_TRUE(shot && run && fill);
  EXPECT_EQ(shot->cdImage.get(), fill);
  EXPECT_TRUE(shot->redImage);
  EXPECT_FALSE(shot->redImage->object().activeSelf());
  EXPECT_TRUE(Find<UIEventListener>(block, "ShotButton")) << "the press comes through the binder";
}

TEST_F(ControlsFireRun, AHeldButtonFiresOncePerIntervalAndTheCoolDownsEndOpensTheSwitch) {
  ASSERT_TRUE(shot);
  const eng::Vector2 at = CentreOf(shot->object());
  pointers().Press(kFinger, at);
  Steps(1);
  EXPECT_EQ(Fired(), 1);
  EXPECT_GT(fill->fillAmount, 0.7f);
  Steps(4);
  EXPECT_EQ(Fired(), 1) << "the interval of 0.1 s is five steps";
  EXPECT_EQ(opened, 0);
  Steps(1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Fired(), 2) << "the step the cool-down ends fires again";
  pointers().Release(kFinger, at);
  Steps(10);
  EXPECT_EQ(Fired(), 2);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
}

TEST_F(ControlsFireRun, ATapWithinTheIntervalOfAHeldShotDoesNotFire) {
  ASSERT_TRUE(shot);
  shot->onShotPressDown();
  Steps(1);
  shot->onShotPressUp();
  shot->onShotClick();
  EXPECT_EQ(Fired(), 1);
  Steps(6);
  shot->onShotClick();
  EXPECT_EQ(Fired(), 2) << "past the interval a tap fires";
}

// The weapon slots hand over a new weapon mid cool-down: the fill goes on
// counting against the new weapon's interval.
TEST_F(ControlsFireRun, ASwitchDuringACoolDownCountsTheRestAgainstTheNewInterval) {
  ASSERT_TRUE(shot);
  shot->onShotPressDown();
  Steps(1);
  shot->onShotPressUp();
  Steps(2);  // 0.04 s of WUZI's 0.1
  shot->UpdateChangeWeapon(*second);  // DBS: 0.9 s
  Steps(1);
  EXPECT_NEAR(fill->fillAmount, (0.9f - 0.06f) / 0.9f, 1e-3f);
  Steps(40);
  EXPECT_TRUE(shot->inCd);
  EXPECT_EQ(opened, 0);
  Steps(5);
  EXPECT_FALSE(shot->inCd);
  EXPECT_EQ(opened, 1);
}

// An interval of 0, below 0 or not a number ends at the next step: a held
// button fires once a step, never more, and the fill is never NaN.
TEST_F(ControlsFireRun, IntervalsThatAreNotPositiveFireOnceAStep) {
  ASSERT_TRUE(shot);
  const float cases[] = {0, -1, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() * -1};
  for (float speed : cases) {
    SCOPED_TRACE(speed);
    first->CurClip = 30;
    first->staticInfo.speed = speed;
    shot->onShotPressDown();
    Steps(5);
    shot->onShotPressUp();
    EXPECT_EQ(Fired(), 5);
    EXPECT_FALSE(std::isnan(fill->fillAmount));
    Steps(1);
  }
}

TEST_F(ControlsFireRun, TheEmptyLookShowsOnlyWhileTheWeaponIsSpentAndAReloadIsDue) {
  ASSERT_TRUE(shot);
  struct {
    const char* name;
    int clip, ammo;
    bool due;
    bool shown;
  } cases[] = {
      {"spent, nothing to reload, reload due", 0, 0, true, true},
      {"cartridges left", 5, 0, true, false},
      {"a reserve to reload from", 0, 10, true, false},
      {"no reload due", 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    first->CurClip = c.clip;
    first->CurAmmo = c.ammo;
    role->NeedReload = c.due;
    KvEventCenter::Instance().SendEvent(ev::UI_UpdateAmmo);
    EXPECT_EQ(shot->redImage->object().activeSelf(), c.shown);
  }
}

TEST_F(ControlsFireRun, TheRunButtonRunsFromPressToReleaseAndIgnoresRepeats) {
  ASSERT_TRUE(run);
  eng::Object* walkIcon = Child(block, "RunButton/Walk");
  eng::Object* runIcon = Child(block, "RunButton/Run");
  eng::Object* mask = Child(block, "RunButton/Mask");
  const eng::Vector2 at = CentreOf(run->object());
  pointers().Press(kFinger, at);
  EXPECT_TRUE(run->runWalk);
  EXPECT_TRUE(role->isRunOrWalk);
  EXPECT_FALSE(walkIcon->activeSelf());
  EXPECT_TRUE(runIcon->activeSelf());
  EXPECT_TRUE(mask->activeSelf());
  role->isRunOrWalk = false;  // a second press while running must not tell the role again
  run->Press();
  EXPECT_FALSE(role->isRunOrWalk);
  pointers().Release(kFinger, at);
  EXPECT_FALSE(run->runWalk);
  EXPECT_TRUE(walkIcon->activeSelf());
  EXPECT_FALSE(mask->activeSelf());
  role->isRunOrWalk = true;
  run->Release();
  EXPECT_TRUE(role->isRunOrWalk) << "a release while walking tells the role nothing";
  // Hidden while held, the button lets go as a release would.
  role->isRunOrWalk = false;
  run->Press();
  run->object().SetActive(false);
  EXPECT_FALSE(run->runWalk);
  EXPECT_FALSE(role->isRunOrWalk);
}

TEST_F(ControlsFireRun, InitGivesTheWalkingLookAndKeepsTheMask) {
  ASSERT_TRUE(run);
  run->OpenRun();
  run->Init();
  EXPECT_FALSE(run->runWalk);
  EXPECT_TRUE(Child(block, "RunButton/Walk")->activeSelf());
  EXPECT_FALSE(Child(block, "RunButton/Run")->activeSelf());
  EXPECT_TRUE(Child(block, "RunButton/Mask")->activeSelf());
}

}  // namespace
}  // namespace controlstest
