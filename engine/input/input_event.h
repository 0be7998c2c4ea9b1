// One event from an input source, already in the engine's terms: pointers
// in screen pixels from the bottom-left, the mouse as pointer 0 and each
// touch as its own pointer from 1 up, keys by place.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace eng {

enum class InputEventType {
  PointerDown,
  PointerMove,
  PointerUp,
  PointerCancel,
  Scroll,      // `scroll` in pixels, y up for the wheel turned away from the user
  MouseMotion,  // the captured cursor moved by `delta` pixels (y up); no pointer moves
  MouseButtonDown,  // a mouse button other than the left one (`button`); the left one is pointer 0
  MouseButtonUp,
  KeyDown,
  KeyUp,
  Text,        // typed text, UTF-8
  FocusLost,   // the window lost the keyboard and the pointers: everything held is let go
  Resize,      // the window's new size in `size`
  Quit,
};

// The mouse's buttons. The left one also presses as pointer 0.
enum class MouseButton { Left, Right, Middle };
inline constexpr int kMouseButtonCount = 3;

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  int pointerId = 0;
  Vector2 position{0, 0};
  Vector2 scroll{0, 0};
  Vector2 delta{0, 0};
  MouseButton button = MouseButton::Left;
  Key key = Key::None;
  bool repeat = false;  // a key held down repeating
  std::string text;
  Vector2 size{0, 0};

  static InputEvent Pointer(InputEventType type, int id, const Vector2& position) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = position;
    return e;
  }
  static InputEvent Motion(const Vector2& delta) {
    InputEvent e;
    e.type = InputEventType::MouseMotion;
    e.delta = delta;
    return e;
  }
  static InputEvent Button(InputEventType type, MouseButton button) {
    InputEvent e;
    e.type = type;
    e.button = button;
    return e;
  }
  static InputEvent KeyEvent(InputEventType type, Key key, bool repeat = false) {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.repeat = repeat;
    return e;
  }
};

}  // namespace eng
