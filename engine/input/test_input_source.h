// An input source that tests fill by hand; the input module reads it in the
// next frame's input phase.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input_source.h"

namespace eng {

// Collects events in a queue until Poll hands them over in the order they were pushed. The helper
// methods each build one event and pass it to Push, so mixing them with direct pushes keeps a
// single order. Text input and cursor capture are merely recorded as flags, which a test can read
// back to see what was last asked for.
class TestInputSource : public InputSource {
 public:
  void Push(InputEvent event) { queue_.push_back(std::move(event)); }
  void Press(int pointerId, const Vector2& position) { Push(InputEvent::Pointer(InputEventType::PointerDown, pointerId, position)); }
  void Move(int pointerId, const Vector2& position) { Push(InputEvent::Pointer(InputEventType::PointerMove, pointerId, position)); }
  void Release(int pointerId, const Vector2& position) { Push(InputEvent::Pointer(InputEventType::PointerUp, pointerId, position)); }
  void KeyDown(Key key) { Push(InputEvent::KeyEvent(InputEventType::KeyDown, key)); }
  void KeyUp(Key key) { Push(InputEvent::KeyEvent(InputEventType::KeyUp, key)); }
  void MouseMotion(const Vector2& delta) { Push(InputEvent::Motion(delta)); }
  void ButtonDown(MouseButton button) { Push(InputEvent::Button(InputEventType::MouseButtonDown, button)); }
  void ButtonUp(MouseButton button) { Push(InputEvent::Button(InputEventType::MouseButtonUp, button)); }
  // Scrolling is tied to pointer 0, the mouse, and `scroll` is passed on as given, with no wheel
  // step applied.
  void Scroll(const Vector2& position, const Vector2& scroll) {
    InputEvent e = InputEvent::Pointer(InputEventType::Scroll, 0, position);
    e.scroll = scroll;
    Push(std::move(e));
  }
  void Type(std::string text) {
    InputEvent e;
    e.type = InputEventType::Text;
    e.text = std::move(text);
    Push(std::move(e));
  }

  bool textInputActive() const { return textInput_; }
  bool cursorCaptured() const { return captured_; }

  void Poll(std::vector<InputEvent>& out) override {
    // Appends to `out` without clearing it, so events already there stay in front.
    for (InputEvent& e : queue_) out.push_back(std::move(e));
    // Moving the events out leaves emptied ones behind; clearing keeps the next Poll from
    // delivering them again.
    queue_.clear();
  }
  void SetTextInput(bool active) override { textInput_ = active; }
  void SetCursorCaptured(bool captured) override { captured_ = captured; }

 private:
  std::vector<InputEvent> queue_;
  bool textInput_ = false;
  bool captured_ = false;
};

}  // namespace eng
