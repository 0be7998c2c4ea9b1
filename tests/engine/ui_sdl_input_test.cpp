// SDL events pushed into SDL's own queue, read back by the SDL source as the
// program would read a real window's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/input_module.h"
#include "engine/input/sdl_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "tests/engine/ui_fixture.h"

namespace {

using eng::Rect;
using uitest::Journal;

// Runs a fixture with a 1000 x 500 screen whose input module reads SDL's event queue. Tests push
// events with the helpers, and RunFrame() then drains the queue and hands the input to the
// widgets, so nothing can be expected before a frame has run.
class SdlInput : public ::testing::Test {
 protected:
  SdlInput() : ui(1000, 500), input(ui.engine.Module<eng::InputModule>()) {
    opened = input.UseSdlEvents();
    // SDL's queue is shared by the whole process, so events left by an earlier test or by opening
    // the source would otherwise show up in the first frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // Takes window coordinates, with y growing downwards from the top. SDL_PushEvent returns 1 only
  // when the event was queued; 0 means a filter dropped it. The ASSERT leaves just this helper,
  // not the test that called it.
  void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // SDL gives finger positions as fractions of the window, so on this screen x = 0.25 is pixel 250
  // and y = 0.5 is 250 whichever way y runs.
  void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void PushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // The scancode is the key's physical place; sym is what the current keyboard layout puts
    // there. Both are filled in, as in an event from a real keyboard.
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  uitest::UiFixture ui;
  // Refers to a module inside ui.engine, so ui has to be declared, and thus built, before it.
  eng::InputModule& input;
  // Kept for the tests to assert on, because GoogleTest's ASSERT macros cannot be used in a
  // constructor.
  bool opened = false;
  Journal journal;
};

TEST_F(SdlInput, TheMouseIsOnePointerWithWindowCoordinatesTurnedUpsideDown) {
  ASSERT_TRUE(opened);
  // A button in the screen's top-left corner: SDL's y = 20 is our y = 480.
  ui.Widget("top", Rect{0, 400, 100, 100}).AddComponent<uitest::PointerProbe>(journal, "top");
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 30, 20);
  PushMouseButton(SDL_MOUSEBUTTONUP, 30, 20);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 30, 20, 0, SDL_BUTTON_RIGHT);  // only the left button presses
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 30, 20, SDL_TOUCH_MOUSEID);    // SDL's copy of a touch
  ui.engine.RunFrame(0.02f);
  // One Down for three presses shows that the last two were ignored. There is no Exit after Up,
  // since a mouse goes on hovering where it was released.
  EXPECT_EQ(journal, (Journal{"top.Enter", "top.Down", "top.Up", "top.Click"}));
  EXPECT_EQ(input.mousePosition(), eng::Vector2(30, 480));
}

// The right button is a button of its own; a captured cursor reports its
// motion (y turned up) and no pointer moves, and its presses reach no widget.
TEST_F(SdlInput, TheRightButtonAndTheCapturedCursorsMotionAndPresses) {
  ASSERT_TRUE(opened);
  ui.Widget("corner", Rect{0, 400, 100, 100}).AddComponent<uitest::PointerProbe>(journal, "corner");
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 30, 20, 0, SDL_BUTTON_RIGHT);
  // Press and release get a frame each, because the Down and Up queries are checked against the
  // frame that read the event.
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(input.GetMouseButtonDown(eng::MouseButton::Right));
  PushMouseButton(SDL_MOUSEBUTTONUP, 30, 20, 0, SDL_BUTTON_RIGHT);
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(input.GetMouseButtonUp(eng::MouseButton::Right));
  input.SetCursorCaptured(true);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 30;
  move.motion.y = 20;
  // Under capture the relative motion counts: 7 right and 3 down become (7, -3). The absolute
  // position lies over the corner widget, so the journal would catch any pointer that still moved
  // there.
  move.motion.xrel = 7;
  move.motion.yrel = 3;
  ASSERT_EQ(SDL_PushEvent(&move), 1) << SDL_GetError();
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 30, 20);
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(input.mouseDelta(), eng::Vector2(7, -3));
  EXPECT_TRUE(input.GetMouseButtonDown(eng::MouseButton::Left));
  PushMouseButton(SDL_MOUSEBUTTONUP, 30, 20);
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(input.GetMouseButtonUp(eng::MouseButton::Left));
  EXPECT_EQ(journal, Journal{});
  input.SetCursorCaptured(false);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 30, 20);
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(journal, (Journal{"corner.Enter", "corner.Down"})) << "free again, the cursor presses widgets";
}

TEST_F(SdlInput, EachFingerIsAPointerOfItsOwn) {
  ASSERT_TRUE(opened);
  auto& left = ui.Widget("left", Rect{0, 0, 500, 500}).AddComponent<uitest::PointerProbe>(journal, "left");
  ui.Widget("right", Rect{500, 0, 500, 500}).AddComponent<uitest::PointerProbe>(journal, "right");
  PushFinger(SDL_FINGERDOWN, 901, 0.25f, 0.5f);
  PushFinger(SDL_FINGERDOWN, 902, 0.75f, 0.5f);
  PushFinger(SDL_FINGERUP, 902, 0.75f, 0.5f);
  PushFinger(SDL_FINGERMOTION, 901, 0.3f, 0.5f);
  ui.engine.RunFrame(0.02f);
  // Pointer ids are the engine's own: SDL's finger 901 is pointer 1.
  EXPECT_EQ(left.last.pointerId, 1);
  // 0.3 x 1000 = 300 and 0.5 x 500 = 250.
  EXPECT_EQ(left.last.position, eng::Vector2(300, 250));
  PushFinger(SDL_FINGERUP, 901, 0.3f, 0.5f);
  PushFinger(SDL_FINGERMOTION, 777, 0.1f, 0.1f);  // never came down: ignored
  ui.engine.RunFrame(0.02f);
  // Events keep their queue order across fingers. The right finger lifts where it landed and
  // clicks; the left one travels 50 pixels, which makes it a drag, so its Up brings EndDrag and no
  // Click. Unlike the mouse, a lifted finger also exits its widget.
  EXPECT_EQ(journal, (Journal{"left.Enter", "left.Down", "right.Enter", "right.Down", "right.Up", "right.Click",
                              "right.Exit", "left.BeginDrag", "left.Drag", "left.Up", "left.EndDrag", "left.Exit"}));
}

TEST_F(SdlInput, WasdPushedAsSdlKeysDriveTheMoveStick) {
  ASSERT_TRUE(opened);
  auto& stick = ui.Widget("move", Rect{0, 0, 200, 200}).AddComponent<eng::Joystick>();
  stick.moveKeys = true;
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
  ui.engine.RunFrame(0.02f);
  // Two keys at once give a diagonal of length 1, not (-1, 1): each axis is the square root of
  // 0.5, about 0.707.
  EXPECT_NEAR(stick.axisX(), -std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(stick.axisY(), std::sqrt(0.5f), 1e-5f);
  EXPECT_TRUE(input.GetKey(eng::Key::W));
  PushKey(SDL_KEYUP, SDL_SCANCODE_W);
  PushKey(SDL_KEYUP, SDL_SCANCODE_A);
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(stick.axes(), eng::Vector2(0, 0));
}

// Notes the scroll deltas it is sent.
class ScrollProbe : public eng::Component, public eng::IScrollHandler {
 public:
  // Appends rather than sums, so the test can see that two wheel events in one frame arrive as two
  // scrolls.
  void OnScroll(const eng::PointerEventData& d) override { deltas.push_back(d.scrollDelta); }
  std::vector<eng::Vector2> deltas;
};

TEST_F(SdlInput, AWheelNotchScrollsFortyPixelsWhereTheMouseIs) {
  ASSERT_TRUE(opened);
  auto& list = ui.Widget("list", Rect{0, 400, 100, 100}).AddComponent<ScrollProbe>();
  ui.Widget("elsewhere", Rect{500, 0, 100, 100}).AddComponent<ScrollProbe>();
  // A wheel event carries no position in this test, so the motion before it is what puts the
  // pointer over the list.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 30;
  move.motion.y = 20;
  ASSERT_EQ(SDL_PushEvent(&move), 1) << SDL_GetError();
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  ASSERT_EQ(SDL_PushEvent(&wheel), 1) << SDL_GetError();
  // SDL reports reversed values when the direction is flipped, so -2 here means two notches the
  // same way as before: 2 x 40 = 80.
  wheel.wheel.y = -2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  ASSERT_EQ(SDL_PushEvent(&wheel), 1) << SDL_GetError();
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(list.deltas, (std::vector<eng::Vector2>{{0, 40}, {0, 80}}));
}

TEST_F(SdlInput, ALostWindowFocusLetsGoOfKeysAndPointersAndASizeChangeSetsTheScreen) {
  ASSERT_TRUE(opened);
  ui.Widget("button", Rect{0, 0, 500, 500}).AddComponent<uitest::PointerProbe>(journal, "button");
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
  PushFinger(SDL_FINGERDOWN, 901, 0.25f, 0.5f);
  ui.engine.RunFrame(0.02f);
  ASSERT_TRUE(input.GetKey(eng::Key::W));
  // Losing focus has to release everything held, since the key and finger releases may go to
  // another window. The widget gets Up and Exit, so it does not stay pressed, but no Click, so the
  // interruption does not set it off.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&focus), 1) << SDL_GetError();
  ui.engine.RunFrame(0.02f);
  EXPECT_FALSE(input.GetKey(eng::Key::W));
  EXPECT_TRUE(ui.pointers().pressedPointers().empty());
  EXPECT_EQ(journal, (Journal{"button.Enter", "button.Down", "button.Up", "button.Exit"})) << "no click";
  // The finger's release, heard after all, belongs to no pointer any more.
  PushFinger(SDL_FINGERUP, 901, 0.25f, 0.5f);
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(journal.size(), 4u);

  SDL_Event size{};
  size.type = SDL_WINDOWEVENT;
  size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // For this window event SDL puts the new width in data1 and the new height in data2.
  size.window.data1 = 1280;
  size.window.data2 = 720;
  ASSERT_EQ(SDL_PushEvent(&size), 1) << SDL_GetError();
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(ui.engine.device().screenWidth(), 1280);
  EXPECT_EQ(ui.engine.device().screenHeight(), 720);
}

TEST_F(SdlInput, AQuitEventAsksTheMainLoopToEnd) {
  ASSERT_TRUE(opened);
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  ui.engine.RunFrame(0.02f);
  // Quitting is a request that the device records; the frame that reads the event still runs to
  // its end.
  EXPECT_TRUE(ui.engine.device().quitRequested());
}

TEST(SdlKeys, ScancodesMapToKeysByPlace) {
  EXPECT_EQ(eng::KeyFromScancode(SDL_SCANCODE_W), eng::Key::W);
  // SDL numbers the digit row from 1 to 9 and puts 0 after 9, so 0 is checked apart from a digit
  // in the middle.
  EXPECT_EQ(eng::KeyFromScancode(SDL_SCANCODE_0), eng::Key::Alpha0);
  EXPECT_EQ(eng::KeyFromScancode(SDL_SCANCODE_5), eng::Key::Alpha5);
  EXPECT_EQ(eng::KeyFromScancode(SDL_SCANCODE_F12), eng::Key::F12);
  EXPECT_EQ(eng::KeyFromScancode(SDL_SCANCODE_RETURN), eng::Key::Return);
  // The keypad's 9 is not treated as the digit above the letters; a scancode with no key of its
  // own gives None.
  EXPECT_EQ(eng::KeyFromScancode(SDL_SCANCODE_KP_9), eng::Key::None);
}

}  // namespace
