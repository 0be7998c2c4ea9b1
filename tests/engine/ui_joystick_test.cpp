/*
 * Tests the on-screen stick, which turns a finger's offset from its centre into two axes between
 * -1 and 1, moves a knob to match, and raises touch and move events. Pointer calls go straight to
 * the dispatcher without running frames, and listeners write each event's name into a journal so
 * that the order can be compared. One finger holds the stick at a time; keys may drive it while no
 * finger does.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/joystick.h"
#include "tests/engine/ui_fixture.h"

namespace {

using eng::Rect;
using eng::Vector2;
using uitest::Journal;

constexpr int kFinger = 1;
constexpr int kOtherFinger = 2;

// A stick of radius 100 centred at (200, 200), with a knob.
class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    eng::Object& area = ui.Widget("stick", Rect{100, 100, 200, 200});
    stick = &area.AddComponent<eng::Joystick>();
    eng::Object& knob = ui.engine.CreateObject("knob");
    knob.transform().SetParent(&area.transform(), false);
    knobRect = &eng::EnsureRectTransform(knob);
    knobRect->sizeDelta = {40, 40};
    stick->handle = eng::Ref<eng::RectTransform>(knobRect);
    // onMove is journalled too, so the expected sequences must account for each repeated move.
    for (auto [event, name] : {std::pair{&stick->onTouchStart, "touchStart"}, {&stick->onMoveStart, "moveStart"},
                               {&stick->onMove, "move"}, {&stick->onMoveEnd, "moveEnd"}, {&stick->onTouchUp, "touchUp"}}) {
      std::string label = name;
      event->AddListener([this, label] { journal.push_back(label); });
    }
  }

  uitest::UiFixture ui;
  eng::Joystick* stick;
  eng::RectTransform* knobRect;
  Journal journal;
};

struct AxisCase {
  Vector2 finger;  // from the stick's centre
  Vector2 axes;
};

class JoystickAxes : public JoystickTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(JoystickAxes, AxesAreTheFingersOffsetOverTheRadiusClampedToTheUnitCircle) {
  const Vector2 centre{200, 200};
  ui.pointers().Press(kFinger, centre);
  ui.pointers().Move(kFinger, centre + GetParam().finger);
  EXPECT_NEAR(stick->axisX(), GetParam().axes.x, 1e-4f);
  EXPECT_NEAR(stick->axisY(), GetParam().axes.y, 1e-4f);
  // Rounding can leave a scaled vector slightly longer than 1, hence the small allowance.
  EXPECT_LE(glm::length(stick->axes()), 1.0f + 1e-5f);
  // The knob shows the same: offset by axes x radius from the centre.
  EXPECT_NEAR(knobRect->anchoredPosition.x, GetParam().axes.x * 100, 1e-3f);
  EXPECT_NEAR(knobRect->anchoredPosition.y, GetParam().axes.y * 100, 1e-3f);
}

// With a radius of 100, (-30, 40) reads (-0.3, 0.4); (300, 0) is cut to length 1, and (100, 100),
// about 141 long, is scaled to 0.707 on both axes.
INSTANTIATE_TEST_SUITE_P(Offsets, JoystickAxes,
                         ::testing::Values(AxisCase{{50, 0}, {0.5f, 0}}, AxisCase{{0, -100}, {0, -1}},
                                           AxisCase{{-30, 40}, {-0.3f, 0.4f}}, AxisCase{{300, 0}, {1, 0}},
                                           AxisCase{{100, 100}, {std::sqrt(0.5f), std::sqrt(0.5f)}},
                                           AxisCase{{3, 0}, {0.03f, 0}}));  // below the drag threshold too

TEST_F(JoystickTest, ATouchThatMovesGivesStartMoveAndEndEventsInOrder) {
  ui.pointers().Press(kFinger, {200, 200});
  ui.pointers().Move(kFinger, {220, 200});
  ui.pointers().Move(kFinger, {250, 200});
  ui.pointers().Release(kFinger, {250, 200});
  // The press is on the centre and gives no move event; the first Move raises moveStart and move
  // together, the second only move.
  EXPECT_EQ(journal, (Journal{"touchStart", "moveStart", "move", "move", "moveEnd", "touchUp"}));
  EXPECT_EQ(stick->axes(), Vector2(0, 0));
  EXPECT_EQ(knobRect->anchoredPosition, Vector2(0, 0));
}

TEST_F(JoystickTest, ATapWithoutMovingGivesOnlyTouchStartAndTouchUp) {
  // The tap lands 60 pixels off the centre and still gives no move event: for a finger these need
  // movement after the press, not just an offset.
  ui.Tap(kFinger, {260, 200});
  EXPECT_EQ(journal, (Journal{"touchStart", "touchUp"}));
}

TEST_F(JoystickTest, ASecondFingerDoesNotTakeTheStick) {
  ui.pointers().Press(kFinger, {200, 200});
  ui.pointers().Press(kOtherFinger, {150, 150});
  ui.pointers().Move(kOtherFinger, {100, 100});
  ui.pointers().Release(kOtherFinger, {100, 100});
  EXPECT_EQ(journal, (Journal{"touchStart"}));
  EXPECT_EQ(stick->axes(), Vector2(0, 0));
  EXPECT_TRUE(stick->isTouching());
}

TEST_F(JoystickTest, ADisabledStickTakesNoInputAndReadsZero) {
  stick->SetEnabled(false);
  ui.pointers().Press(kFinger, {200, 200});
  ui.pointers().Move(kFinger, {290, 200});
  ui.pointers().Release(kFinger, {290, 200});
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(stick->axes(), Vector2(0, 0));
}

TEST_F(JoystickTest, DisablingWhileHeldResetsQuietlyAndTheNextTouchStartsAfresh) {
  ui.pointers().Press(kFinger, {200, 200});
  ui.pointers().Move(kFinger, {260, 200});
  stick->SetEnabled(false);  // the level-up chooser closes the grenade stick mid-aim
  EXPECT_EQ(stick->axes(), Vector2(0, 0));
  EXPECT_FALSE(stick->isTouching());
  ui.pointers().Release(kFinger, {260, 200});
  // Disabling sends neither moveEnd nor touchUp, and the finger's later release adds nothing, so a
  // listener cannot count on a closing event.
  EXPECT_EQ(journal, (Journal{"touchStart", "moveStart", "move"}));
  stick->SetEnabled(true);
  // Another finger is used to show that the stick no longer belongs to the first.
  ui.Tap(kOtherFinger, {200, 200});
  EXPECT_EQ(journal, (Journal{"touchStart", "moveStart", "move", "touchStart", "touchUp"}));
}

TEST_F(JoystickTest, KeysDriveTheStickUntilAFingerTakesIt) {
  stick->SetKeyAxes({0, 1});
  EXPECT_EQ(stick->axes(), Vector2(0, 1));
  stick->SetKeyAxes({1, 1});
  EXPECT_NEAR(stick->axisX(), std::sqrt(0.5f), 1e-5f);
  ui.pointers().Press(kFinger, {150, 200});  // the finger wins
  // The finger is 50 left of the centre, so the axis is -50 / 100 at the press itself, before any
  // move.
  EXPECT_NEAR(stick->axisX(), -0.5f, 1e-5f);
  stick->SetKeyAxes({1, 0});                 // and keys are ignored meanwhile
  EXPECT_NEAR(stick->axisX(), -0.5f, 1e-5f);
  // Both key settings give a move; the finger then adds its own touchStart with no moveEnd or
  // touchUp for the keys, and the ignored key call adds nothing.
  EXPECT_EQ(journal, (Journal{"touchStart", "moveStart", "move", "move", "touchStart"}));
}

}  // namespace
