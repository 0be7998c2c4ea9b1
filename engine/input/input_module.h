// The engine's input: in the frame's input phase it reads its sources
// (SDL's event queue once asked for, a test queue in tests) and turns their
// events into the UI's pointer dispatch, the immediate-mode overlay's
// pointers, typed text for the focused field, and the keyboard state. On
// desktop platforms W, A, S and D also drive the joysticks marked moveKeys.
// Headless by default: no source until one is asked for.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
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
  // The direction W, A, S and D give now, (D - A, W - S), unit length at most.
  Vector2 moveKeysAxes() const;

  // The input phase; also callable by hand between frames in tests.
  void OnInput() override;

 private:
  void Handle(const InputEvent& event);
  void DriveJoysticks();
  void SyncTextInput();
  bool desktop() const;

  std::vector<std::unique_ptr<InputSource>> sources_;
  TestInputSource* test_ = nullptr;
  bool sdlOpen_ = false;
  KeyboardState keys_;
  Vector2 mouse_{0, 0};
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
};

}  // namespace eng
