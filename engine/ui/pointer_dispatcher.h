// Turns pointer presses, moves and releases into the widgets' pointer
// events. Each pointer (the mouse is pointer 0, touches have their own ids)
// is followed on its own:
//   - the receiver of an event kind is the first object from the topmost hit
//     target upward with an active, enabled handler of that kind, and every
//     such handler on it gets the event;
//   - up goes to the object that got the down, wherever the pointer is;
//   - drags go to the object that began the drag (the first from the hit
//     upward with any drag handler), which is chosen at the press;
//   - a drag begins once the pointer is `dragThreshold` pixels from its
//     press (at once when a potential-drag handler switched the threshold
//     off), and a drag that began cancels the click;
//   - a click needs the release over the same click receiver as the press;
//   - at a release: up, then click, then end-drag;
//   - inactive objects and disabled components get nothing, and neither does
//     anything under a higher hit target.
// Every call into a handler is guarded.
#pragma once

#include <map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_event.h"

namespace eng {

class Object;
class UiSystem;

inline constexpr int kMousePointerId = 0;

class PointerDispatcher {
 public:
  explicit PointerDispatcher(UiSystem& ui) : ui_(ui) {}

  float dragThreshold = 10;  // pixels

  void Press(int pointerId, const Vector2& position);
  void Move(int pointerId, const Vector2& position);
  void Release(int pointerId, const Vector2& position);
  // A press the platform took away (focus lost): up and end-drag, no click.
  void Cancel(int pointerId);
  void Scroll(int pointerId, const Vector2& position, const Vector2& delta);
  void CancelAll();

  // The record of a pointer that is pressed or hovering, or nullptr.
  const PointerEventData* Find(int pointerId) const;
  std::vector<int> pressedPointers() const;

  // The UI system has just laid out (the input phase's layout): the next
  // event's hit test may use that layout, unless MarkStale comes first.
  // Each hit test uses it at most once, as the handlers it calls may move
  // widgets; the input module marks it stale for any other event it hands
  // on and at the end of its dispatch.
  void MarkLaidOut() { laidOut_ = true; }
  void MarkStale() { laidOut_ = false; }

 private:
  struct Pointer {
    PointerEventData data;
    Ref<Object> exitTarget;     // the object that gets the exit when the pointer leaves
    Ref<Object> clickReceiver;  // chosen at the press
  };

  Pointer& Get(int pointerId);
  Object* HitAt(Pointer& p, const Vector2& position);
  void UpdateEnterExit(Pointer& p, Object* hit);
  void ProcessDrag(Pointer& p);
  void Finish(Pointer& p, bool click, Object* hit);

  UiSystem& ui_;
  std::map<int, Pointer> pointers_;
  bool laidOut_ = false;
};

}  // namespace eng
