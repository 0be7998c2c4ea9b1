// A tweened panel group: forward hides its companion objects and plays its
// tweens in, back plays them out and, when asked, shows the companions again
// a second later, even if the group came in again meanwhile; a group that is
// in goes out from its full size even when its tweens never played.
#include "maincity/ui_animator.h"

#include <gtest/gtest.h>

#include "engine/animation/tween_animation.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "tests/hud/options_fixture.h"

namespace {

class OptionsUIAnimator : public ::testing::Test, protected optionstest::Scene {
 protected:
  OptionsUIAnimator() {
    eng::Object& root = engine.CreateObject("Panel");
    panel = &engine.CreateObject("Frame");
    panel->transform().SetParent(&root.transform());
    eng::TweenAnimation& tween = panel->AddComponent<eng::TweenAnimation>();
    tween.AddFloatTrack([this](float x) { panel->transform().SetLocalPosition({x, 0, 0}); }, -500, 0, 0.5f);
    companion = &engine.CreateObject("Companion");
    animator = &root.AddComponent<UIAnimator>();
    animator->UIList = {&tween};
    animator->uiGo = {companion};
  }
  float X() const { return panel->transform().localPosition().x; }

  eng::Object* panel = nullptr;
  eng::Object* companion = nullptr;
  UIAnimator* animator = nullptr;
};

TEST_F(OptionsUIAnimator, ForwardHidesTheCompanionsAndPlaysTheTweensIn) {
  animator->PlayFoward();
  EXPECT_FALSE(companion->activeSelf());
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(X(), 0);
  animator->PlayBack();
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(X(), -500);
}

TEST_F(OptionsUIAnimator, BackShowsTheCompanionsASecondLaterOnlyWhenAsked) {
  for (bool open : {false, true}) {
    animator->isOpenObject = open;
    animator->PlayFoward();
    RunSeconds(0.6f);
    animator->PlayBack();
    RunSeconds(0.9f);
    EXPECT_FALSE(companion->activeSelf()) << open;
    RunSeconds(0.2f);
    EXPECT_EQ(companion->activeSelf(), open) << open;
  }
}

TEST_F(OptionsUIAnimator, ThePendingShowRunsEvenAfterTheGroupCameInAgain) {
  animator->isOpenObject = true;
  animator->PlayFoward();
  RunSeconds(0.6f);
  animator->PlayBack();
  RunSeconds(0.5f);
  animator->PlayFoward();
  EXPECT_FALSE(companion->activeSelf());
  RunSeconds(0.6f);
  EXPECT_TRUE(companion->activeSelf());
  EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(OptionsUIAnimator, ShowNowLetsAGroupThatNeverPlayedSlideOut) {
  panel->transform().SetLocalPosition({0, 0, 0});  // shown where it stands
  animator->PlayBack();
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(X(), 0) << "a tween that never played stands at its start: back has nowhere to go";
  animator->ShowNow();
  EXPECT_FLOAT_EQ(X(), 0);
  animator->PlayBack();
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(X(), -500);
}

}  // namespace
