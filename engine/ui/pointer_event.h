// The record a pointer event carries to its handlers. One record lives per
// pointer while it is pressed or hovering; handlers read it and may keep a
// copy, never the reference, across frames.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/math.h"

namespace eng {

class Object;

struct PointerEventData {
  int pointerId = 0;        // touch id; the mouse is pointer 0
  Vector2 position{0, 0};   // screen pixels, origin bottom-left
  Vector2 delta{0, 0};      // movement since the previous event of this pointer
  Vector2 pressPosition{0, 0};
  bool dragging = false;

  bool pressed = false;           // the button or finger is down
  bool eligibleForClick = false;  // released now, it would click (no drag began)
  // The press was taken away (focus lost, a cancel) rather than let go.
  bool canceled = false;
  // Whether a drag waits for the pointer to move beyond the dispatcher's
  // threshold; a potential-drag handler may switch it off for its press
  // (sticks and sliders follow the finger at once).
  bool useDragThreshold = true;
  Vector2 scrollDelta{0, 0};  // mouse wheel, for scroll events

  Ref<Object> pointerCurrentRaycast;  // topmost hit target under the pointer now
  Ref<Object> pointerEnter;           // the object that got the latest enter
  Ref<Object> rawPointerPress;        // the hit target at the press
  Ref<Object> pointerPress;           // the object that got the down
  Ref<Object> pointerDrag;            // the object drags go to
};

}  // namespace eng
