// The engine's input: in the frame's input phase it reads its sources
// (SDL's event queue once asked for, a test queue in tests) and turns their
// events into the UI's pointer dispatch, the immediate-mode overlay's
// pointers, typed text for the focused field, and the keyboard state. On
// desktop platforms W, A, S and D also drive the joysticks marked moveKeys.
// The mouse: its left button is pointer 0 and also a button state beside
// the right and middle ones; the wheel's scroll and, while the game has
// captured the cursor, its relative motion are summed per frame.
// Headless by default: no source until one is asked for.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/input/input_source.h"
#include "engine/input/keyboard_state.h"

namespace eng {

class Object;
class TestInputSource;

class InputModule : public EngineModule {
 public:
  explicit InputModule(Engine& engine);
  ~InputModule() override;

  // A queue the test fills; made on the first call.
  TestInputSource& UseTestSource();
  // Reads SDL's event queue from now on; false (logged) when SDL cannot start.
  bool UseSdlEvents();
  void AddSource(std::unique_ptr<InputSource> source);

  const KeyboardState& keyboard() const { return keys_; }
  bool GetKey(Key key) const { return keys_.Held(key); }
  bool GetKeyDown(Key key) const { return keys_.PressedThisFrame(key); }
  bool GetKeyUp(Key key) const { return keys_.ReleasedThisFrame(key); }
  Vector2 mousePosition() const { return mouse_; }
  bool GetMouseButton(MouseButton button) const { return buttons_[Index(button)]; }
  bool GetMouseButtonDown(MouseButton button) const { return buttonsDown_[Index(button)]; }
  bool GetMouseButtonUp(MouseButton button) const { return buttonsUp_[Index(button)]; }
  // Where the left button last went down.
  Vector2 mousePressPosition() const { return press_; }
  // This frame's wheel scroll in pixels (y > 0: turned away from the user).
  Vector2 scrollDelta() const { return scroll_; }
  // This frame's captured motion in pixels (y up); zero while not captured.
  Vector2 mouseDelta() const { return motion_; }
  // The game takes the cursor (play) or gives it back (menus). While it is
  // captured the platform hides it and reports relative motion only, and
  // the mouse's presses (pointer 0) reach no widget: they are button state
  // alone. A press the widgets held when the capture began is cancelled.
  void SetCursorCaptured(bool captured);
  bool cursorCaptured() const { return captured_; }
  // The window lost the focus in this frame's input phase: what was held was
  // let go without a release the player made.
  bool focusLost() const { return focusLost_; }
  // The direction W, A, S and D give now, (D - A, W - S), unit length at most.
  Vector2 moveKeysAxes() const;

  // The input phase; also callable by hand between frames in tests.
  void OnInput() override;

 private:
  static std::size_t Index(MouseButton b) { return static_cast<std::size_t>(b); }
  void SetButton(MouseButton button, bool down);
  void ReleaseButtons();
  void Handle(const InputEvent& event);
  void DriveJoysticks();
  void SyncTextInput();
  bool desktop() const;

  std::vector<std::unique_ptr<InputSource>> sources_;
  TestInputSource* test_ = nullptr;
  bool sdlOpen_ = false;
  KeyboardState keys_;
  Vector2 mouse_{0, 0};
  Vector2 press_{0, 0};
  Vector2 scroll_{0, 0};
  Vector2 motion_{0, 0};
  bool buttons_[kMouseButtonCount] = {};
  bool buttonsDown_[kMouseButtonCount] = {};
  bool buttonsUp_[kMouseButtonCount] = {};
  bool captured_ = false;
  bool focusLost_ = false;
  bool textInput_ = false;
  std::vector<InputEvent> events_;
};

// Game-facing reads of the current engine's input.
class Input {
 public:
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static Vector2 mousePosition();
  static bool GetMouseButton(MouseButton button);
  static bool GetMouseButtonDown(MouseButton button);
  static bool GetMouseButtonUp(MouseButton button);
  static Vector2 scrollDelta();
  static Vector2 mouseDelta();
};

}  // namespace eng
