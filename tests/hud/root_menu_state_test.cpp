// The menu state: time scale, HUD slide and mask derived from the screens
// open at once, so that closing one screen never releases another.
#include "hud/menu_state.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using S = MenuScreen;

// Opens the screens in the listed order on a fresh state; an empty list gives plain play.
MenuState With(std::initializer_list<S> open) {
  MenuState state;
  for (S s : open) state.Open(s);
  return state;
}

// Each row gives the scale for a single game and for a network match. The shop and the pause stop
// a single game but let a match run on, while the level-up stops both. Where screens overlap, the
// lowest scale wins: the revive offer's 0 beats dying's 0.2.
TEST(RootMenuState, EachCombinationOfScreensGivesItsTimeScaleSlideAndMask) {
  struct Case {
    const char* what;
    std::initializer_list<S> open;
    float single, network;
    bool hudIn, mask;
  };
  const Case cases[] = {
      {"play", {}, 1, 1, true, false},
      {"intro", {S::Intro}, 1, 1, false, true},
      {"shop", {S::Shop}, 0, 1, false, true},
      {"pause", {S::Pause}, 0, 1, false, true},
      {"level-up", {S::LevelUp}, 0, 0, false, true},
      {"shop under the level-up", {S::Shop, S::LevelUp}, 0, 0, false, true},
      {"dying", {S::Dying}, 0.2f, 0.2f, true, true},
      {"dying, HUD out", {S::Dying, S::DyingHudOut}, 0.2f, 0.2f, false, true},
      {"revive offer", {S::Dying, S::DyingHudOut, S::Revive}, 0, 0, false, true},
      {"a revive under way", {S::Reviving}, 1, 1, false, true},
      {"story win", {S::FilmWin}, 0.2f, 1, true, false},
      {"results after a story win", {S::FilmWin, S::Results}, 0, 1, false, true},
      {"tutorial mask", {S::TutorialMask}, 1, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MenuState state = With(c.open);
    EXPECT_FLOAT_EQ(state.TimeScale(false), c.single);
    EXPECT_FLOAT_EQ(state.TimeScale(true), c.network);
    EXPECT_EQ(state.HudIn(), c.hudIn);
    EXPECT_EQ(state.MaskShown(), c.mask);
  }
}

// After a close, the values come from the screens still open and not from a saved earlier state.
// Closing the pause while dying takes the scale from 0 to 0.2, not to 1, and closing a screen that
// was not open changes nothing.
TEST(RootMenuState, ClosingOneScreenKeepsWhatTheOthersHold) {
  struct Case {
    const char* what;
    std::initializer_list<S> open;
    S closed;
    float single;
    bool hudIn, mask;
  };
  const Case cases[] = {
      {"the shop closed under the level-up", {S::LevelUp, S::Shop}, S::Shop, 0, false, true},
      {"the level-up closed over the pause", {S::Pause, S::LevelUp}, S::LevelUp, 0, false, true},
      {"the pause closed while dying", {S::Dying, S::Pause}, S::Pause, 0.2f, true, true},
      {"the last screen closed", {S::Shop}, S::Shop, 1, true, false},
      {"a screen that was not open", {S::LevelUp}, S::Shop, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuState state = With(c.open);
    state.Close(c.closed);
    EXPECT_FALSE(state.IsOpen(c.closed));
    EXPECT_FLOAT_EQ(state.TimeScale(false), c.single);
    EXPECT_EQ(state.HudIn(), c.hudIn);
    EXPECT_EQ(state.MaskShown(), c.mask);
  }
}

// A screen is either open or not; openings are not counted, so a repeated Open needs no matching
// Close.
TEST(RootMenuState, OpeningTwiceNeedsOneClose) {
  MenuState state;
  state.Open(S::Pause);
  state.Open(S::Pause);
  state.Close(S::Pause);
  EXPECT_FALSE(state.AnyOpen());
  EXPECT_EQ(std::string(MenuState::Name(S::LevelUp)), "level-up");
}

}  // namespace
