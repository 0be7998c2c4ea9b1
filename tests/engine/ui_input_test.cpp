/*
 * Drives the engine's input path from scripted events to their results. Tests queue events in a
 * test source, run a frame, and then look at the input module's state, at the widgets under the
 * pointers, or at the device. Queued events wait for the next frame and are handled in the order
 * they were pushed, so several can be packed into one frame to test how they affect each other.
 * Key and button edges and the summed motion describe a single frame, so they must be read before
 * the next one runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "tests/engine/ui_fixture.h"

namespace {

using eng::Key;
using eng::Rect;
using eng::Vector2;
using uitest::Journal;

class InputTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the fixture that owns the engine has to stay
  // declared ahead of the two references taken from it.
  InputTest() : input(ui.engine.Module<eng::InputModule>()), source(input.UseTestSource()) {}
  uitest::UiFixture ui;
  eng::InputModule& input;
  eng::TestInputSource& source;
};

TEST_F(InputTest, PointerEventsReachWidgetsInTheInputPhaseBeforeThePerFrameCalls) {
  struct Watcher : eng::Component {
    const int* clicks = nullptr;
    std::vector<int> seen;
    // Runs in the per-frame phase, so the value copied here tells whether the click had already
    // been delivered.
    void Update() override { seen.push_back(*clicks); }
  };
  auto& button = ui.Widget("fire", Rect{0, 0, 100, 100}).AddComponent<eng::Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  auto& watcher = ui.engine.CreateObject("watcher").AddComponent<Watcher>();
  watcher.clicks = &clicks;
  source.Press(1, {50, 50});
  source.Release(1, {50, 50});
  EXPECT_EQ(clicks, 0);  // nothing happens before the frame
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(watcher.seen, (std::vector<int>{1}));
}

// The first event of a frame's dispatch hits through the input phase's own
// layout; after it, and outside the dispatch, every hit test lays out anew.
TEST_F(InputTest, AHitTestSeesWhatMovedSinceTheLayoutItWouldReuse) {
  // A press on `a` moves `b` under the point of the next event.
  struct Mover : eng::Component, eng::IPointerDownHandler {
    eng::RectTransform* target = nullptr;
    void OnPointerDown(const eng::PointerEventData&) override { target->anchoredPosition = {500, 0}; }
  };
  Journal journal;
  // The right side of an assignment is evaluated first since C++17, so b is created before a; the
  // two do not overlap, so this order changes no hit.
  ui.Widget("a", Rect{0, 0, 100, 100}).AddComponent<Mover>().target =
      ui.Widget("b", Rect{200, 0, 100, 100}).GetComponent<eng::RectTransform>();
  ui.canvasObject->transform().Find("b")->object().AddComponent<uitest::PointerProbe>(journal, "b");
  source.Press(1, {50, 50});
  // At x 550 this press misses b's first place, 200 to 300, and lands only if the layout is redone
  // after the first press moved it.
  source.Press(2, {550, 50});
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(journal, (Journal{"b.Enter", "b.Down"})) << "the second press found b where the first one's handler put it";

  // Moved after a frame without events and pressed outside the input phase.
  ui.engine.RunFrame(0.02f);
  // The earlier presses left their entries, and the comparison below is against the whole journal.
  journal.clear();
  ui.canvasObject->transform().Find("b")->object().GetComponent<eng::RectTransform>()->anchoredPosition = {800, 0};
  ui.pointers().Press(3, {850, 50});
  EXPECT_EQ(journal, (Journal{"b.Enter", "b.Down"})) << "a press between frames lays out first";
}

TEST_F(InputTest, KeyStateComesFromEventsWithPressAndReleaseForOneFrame) {
  source.KeyDown(Key::R);
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(input.GetKey(Key::R));
  EXPECT_TRUE(input.GetKeyDown(Key::R));
  EXPECT_TRUE(eng::Input::GetKey(Key::R));
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(input.GetKey(Key::R));
  // Without a new event the key stays held, while the press edge is gone after one frame.
  EXPECT_FALSE(input.GetKeyDown(Key::R));
  source.KeyUp(Key::R);
  ui.engine.RunFrame(0.02f);
  EXPECT_FALSE(input.GetKey(Key::R));
  EXPECT_TRUE(input.GetKeyUp(Key::R));
}

// The mouse's buttons read as the keys do: held, and pressed or released
// for one frame; the left one is pointer 0's press and still reaches widgets.
TEST_F(InputTest, MouseButtonsHoldLikeKeysAndTheLeftOneStillPresses) {
  auto& button = ui.Widget("fire", Rect{0, 0, 100, 100}).AddComponent<eng::Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  using eng::MouseButton;
  source.Press(eng::kMousePointerId, {50, 50});
  source.ButtonDown(MouseButton::Right);
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
  EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(MouseButton::Right));
  EXPECT_EQ(input.mousePressPosition(), (Vector2{50, 50}));
  ui.engine.RunFrame(0.02f);
  EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
  EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
  source.Release(eng::kMousePointerId, {50, 50});
  source.ButtonUp(MouseButton::Right);
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
  EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
  EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
  // One press and release of the left button, two frames apart, make one click; the right button
  // held across the same frames adds none.
  EXPECT_EQ(clicks, 1);
  // Focus lost mid-hold lets the buttons go.
  source.ButtonDown(MouseButton::Right);
  ui.engine.RunFrame(0.02f);
  eng::InputEvent lost;
  lost.type = eng::InputEventType::FocusLost;
  source.Push(lost);
  ui.engine.RunFrame(0.02f);
  EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
  // Losing focus counts as a release, so code waiting for the up edge still sees it without a
  // ButtonUp event.
  EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
}

// Captured motion and the wheel are summed per frame; motion while the
// cursor is free (a platform's stray) and non-finite values count nothing.
TEST_F(InputTest, CapturedMotionAndTheWheelAreSummedPerFrame) {
  source.MouseMotion({5, 1});
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(input.mouseDelta(), (Vector2{0, 0})) << "not captured";
  input.SetCursorCaptured(true);
  EXPECT_TRUE(source.cursorCaptured()) << "the sources are told";
  source.MouseMotion({5, 1});
  source.MouseMotion({-2, 3});
  // The whole event is dropped, not just its bad half: had the y of 1 been kept, the sum would be
  // 1 + 3 + 1 = 5 instead of 4.
  source.MouseMotion({NAN, 1});
  source.Scroll({10, 10}, {0, 40});
  source.Scroll({10, 10}, {0, 40});
  ui.engine.RunFrame(0.02f);
  // The two finite motions add up to 5 - 2 = 3 and 1 + 3 = 4; the motion sent before the capture
  // is not carried over.
  EXPECT_EQ(input.mouseDelta(), (Vector2{3, 4}));
  EXPECT_EQ(input.scrollDelta(), (Vector2{0, 80}));
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(input.mouseDelta(), (Vector2{0, 0}));
  EXPECT_EQ(input.scrollDelta(), (Vector2{0, 0}));
  input.SetCursorCaptured(false);
  EXPECT_FALSE(source.cursorCaptured());
}

// A held cursor clicks nothing: its presses are the left button's state
// alone; a press the widgets held when the capture began is cancelled.
TEST_F(InputTest, ACapturedCursorsPressesReachNoWidget) {
  auto& button = ui.Widget("fire", Rect{0, 0, 100, 100}).AddComponent<eng::Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  source.Press(eng::kMousePointerId, {50, 50});
  ui.engine.RunFrame(0.02f);
  input.SetCursorCaptured(true);
  source.Release(eng::kMousePointerId, {50, 50});
  // The release and the new press fall in one frame, and the button must still report a down edge
  // for it.
  source.Press(eng::kMousePointerId, {50, 50});
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(input.GetMouseButtonDown(eng::MouseButton::Left));
  source.Release(eng::kMousePointerId, {50, 50});
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(input.GetMouseButtonUp(eng::MouseButton::Left));
  EXPECT_EQ(clicks, 0);
  // The pointer may no longer be known, so the result of Find is tested before its pressed flag is
  // read; a missing pointer and an unpressed one both pass.
  EXPECT_FALSE(ui.engine.Module<eng::UiSystem>().pointers().Find(eng::kMousePointerId) &&
               ui.engine.Module<eng::UiSystem>().pointers().Find(eng::kMousePointerId)->pressed)
      << "the press held before the capture was let go";
  input.SetCursorCaptured(false);
  source.Press(eng::kMousePointerId, {50, 50});
  source.Release(eng::kMousePointerId, {50, 50});
  ui.engine.RunFrame(0.02f);
  // After the capture ends, the same press and release click again, which shows that the zero
  // above came from the capture and not from a dead button.
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, LosingFocusLetsGoOfKeysAndPointers) {
  Journal journal;
  ui.Widget("b", Rect{0, 0, 100, 100}).AddComponent<uitest::PointerProbe>(journal, "b");
  source.KeyDown(Key::W);
  source.Press(1, {50, 50});
  eng::InputEvent lost;
  lost.type = eng::InputEventType::FocusLost;
  source.Push(lost);
  source.Release(1, {50, 50});  // arrives after the focus came back: no click
  ui.engine.RunFrame(0.02f);
  EXPECT_FALSE(input.GetKey(Key::W));
  // The key went down and up within this one frame: it was not seen held after any frame, yet its
  // release is still reported.
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  // Up and Exit come from the lost focus and no Click goes with them; the late release finds no
  // press to end and adds nothing.
  EXPECT_EQ(journal, (Journal{"b.Enter", "b.Down", "b.Up", "b.Exit"}));
}

TEST_F(InputTest, LostAndCancelledPointersLetGoOfTheOverlayToo) {
  // The frame-rate readout's button and slider: a release the window no
  // longer owned clicks nothing and leaves nothing held.
  struct Readout : eng::Component, eng::IImmediateGui {
    int clicks = 0;
    float value = 0;
    void OnEnable() override { engine().Module<eng::ImmediateGui>().Add(*this); }
    void OnImmediateGui(eng::ImmediateGui& gui) override {
      if (gui.Button(Rect{0, 0, 100, 100}, "FPS")) ++clicks;
      value = gui.VerticalSlider(Rect{200, 0, 20, 200}, value, 0, 10);
    }
  };
  auto& readout = ui.engine.CreateObject("readout").AddComponent<Readout>();
  eng::InputEvent lost;
  lost.type = eng::InputEventType::FocusLost;
  // Pointer points count y from the bottom and the overlay's rectangles from the top, so y 700
  // falls in the button's 100 pixels only on a screen 700 to 800 high.
  const Vector2 onButton{50, 700}, onSlider{210, 700}, sliderMiddle{210, 650};
  // Three ways to lose a pointer within one frame: 1 is released after the focus loss, 2 goes on
  // moving after it, and 3 is pressed anew and then cancelled before its release.
  source.Press(1, onButton);
  source.Press(2, onSlider);
  source.Push(lost);
  source.Release(1, onButton);
  source.Move(2, sliderMiddle);
  source.Press(3, onButton);
  source.Push(eng::InputEvent::Pointer(eng::InputEventType::PointerCancel, 3, onButton));
  source.Release(3, onButton);
  ui.engine.RunFrame(0.02f);
  ui.ui().BuildDrawLists();
  EXPECT_EQ(readout.clicks, 0);
  readout.value = 7;  // set from code: no pointer holds the slider any more
  ui.ui().BuildDrawLists();
  // Each pass overwrites the field with what the slider returns, so 7 survives only when no
  // pointer still drives it.
  EXPECT_FLOAT_EQ(readout.value, 7);
  source.Press(1, onButton);  // and the overlay works on
  source.Release(1, onButton);
  ui.engine.RunFrame(0.02f);
  ui.ui().BuildDrawLists();
  EXPECT_EQ(readout.clicks, 1);
}

class MoveKeys : public InputTest {
 protected:
  MoveKeys() {
    stick = &ui.Widget("move", Rect{0, 0, 200, 200}).AddComponent<eng::Joystick>();
    stick->moveKeys = true;
    // onMove is left out of the list, so the journal does not depend on how many move events a
    // held key gives.
    for (auto [event, name] : {std::pair{&stick->onTouchStart, "touchStart"}, {&stick->onMoveStart, "moveStart"},
                               {&stick->onMoveEnd, "moveEnd"}, {&stick->onTouchUp, "touchUp"}}) {
      // Before C++20 a lambda could not capture a structured binding, so the name is copied into a
      // local that the listener then keeps by value.
      std::string label = name;
      event->AddListener([this, label] { journal.push_back(label); });
    }
  }
  eng::Joystick* stick;
  Journal journal;
};

struct KeyCase {
  std::vector<Key> held;
  Vector2 axes;
};

class MoveKeyAxes : public MoveKeys, public ::testing::WithParamInterface<KeyCase> {};

// Opposite keys cancel to zero, and two neighbouring keys are scaled back to length 1: W with D
// gives (1, 1) divided by about 1.414, which is (0.707, 0.707).
TEST_P(MoveKeyAxes, WasdDriveTheMoveStickOnTheUnitCircle) {
  for (Key k : GetParam().held) source.KeyDown(k);
  ui.engine.RunFrame(0.02f);
  EXPECT_NEAR(stick->axisX(), GetParam().axes.x, 1e-5f);
  EXPECT_NEAR(stick->axisY(), GetParam().axes.y, 1e-5f);
}

const float kDiagonal = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(Keys, MoveKeyAxes,
                         ::testing::Values(KeyCase{{Key::W}, {0, 1}}, KeyCase{{Key::S}, {0, -1}}, KeyCase{{Key::A}, {-1, 0}},
                                           KeyCase{{Key::D}, {1, 0}}, KeyCase{{Key::W, Key::D}, {kDiagonal, kDiagonal}},
                                           KeyCase{{Key::S, Key::A}, {-kDiagonal, -kDiagonal}},
                                           KeyCase{{Key::W, Key::S}, {0, 0}}, KeyCase{{Key::Q}, {0, 0}}));

TEST_F(MoveKeys, HoldingAndReleasingAKeyGivesTheStickEvents) {
  source.KeyDown(Key::W);
  ui.engine.RunFrames(3, 0.02f);
  source.KeyUp(Key::W);
  ui.engine.RunFrame(0.02f);
  // Three frames of holding give one touchStart and one moveStart; the key's release then closes
  // both, the move before the touch.
  EXPECT_EQ(journal, (Journal{"touchStart", "moveStart", "moveEnd", "touchUp"}));
  EXPECT_EQ(stick->axes(), Vector2(0, 0));
}

TEST_F(MoveKeys, OnPhonesTheKeysDoNotDriveTheStick) {
  ui.engine.device().SetPlatform(eng::RuntimePlatform::Android);
  source.KeyDown(Key::W);
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(stick->axes(), Vector2(0, 0));
  EXPECT_TRUE(journal.empty());
}

TEST_F(MoveKeys, SticksNotMarkedForKeysIgnoreThem) {
  stick->moveKeys = false;
  source.KeyDown(Key::D);
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(stick->axes(), Vector2(0, 0));
}

TEST_F(InputTest, TypedTextAndEditKeysGoToTheFocusedField) {
  eng::Object& o = ui.Widget("name", Rect{0, 0, 300, 40});
  auto& field = o.AddComponent<eng::InputField>();
  auto& text = ui.Widget(o, "Text", Rect{0, 0, 300, 40}, false).AddComponent<eng::Text>();
  field.textComponent = eng::Ref<eng::Text>(&text);
  source.Press(1, {10, 10});
  source.Release(1, {10, 10});
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(source.textInputActive());  // phones would show their keyboard now
  source.Type("abc");
  eng::InputEvent back = eng::InputEvent::KeyEvent(eng::InputEventType::KeyDown, Key::Backspace, true);
  source.Push(back);  // a held Backspace repeats
  // Return stands behind the text and the Backspace in the queue, so the edit takes both before it
  // ends: abc becomes ab.
  source.KeyDown(Key::Return);
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(field.text, "ab");
  EXPECT_FALSE(field.isFocused());
  // Text input is checked one frame after the field lost its focus, which leaves that frame for
  // switching it off.
  ui.engine.RunFrame(0.02f);
  EXPECT_FALSE(source.textInputActive());

  // Escape ends an edit too.
  source.Press(1, {10, 10});
  source.Release(1, {10, 10});
  ui.engine.RunFrame(0.02f);
  // Asserted, since the check after Escape would pass by itself if the field had not gained the
  // focus.
  ASSERT_TRUE(field.isFocused());
  source.KeyDown(Key::Escape);
  ui.engine.RunFrame(0.02f);
  EXPECT_FALSE(field.isFocused());
}

TEST_F(InputTest, QuitAndResizeReachTheDevice) {
  eng::InputEvent resize;
  resize.type = eng::InputEventType::Resize;
  resize.size = {800, 480};
  source.Push(resize);
  eng::InputEvent quit;
  quit.type = eng::InputEventType::Quit;
  source.Push(quit);
  // The quit event only leaves a request on the device: the frame still returns, and the resize
  // pushed before it has been applied.
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(ui.engine.device().screenWidth(), 800);
  EXPECT_TRUE(ui.engine.device().quitRequested());
}

}  // namespace
