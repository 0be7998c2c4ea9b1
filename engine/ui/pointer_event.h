// The record a pointer event carries to its handlers.
#pragma once

#include "engine/core/math.h"

namespace eng {

struct PointerEventData {
  int pointerId = 0;        // touch id; the mouse is pointer 0
  Vector2 position{0, 0};   // screen pixels, origin bottom-left
  Vector2 delta{0, 0};      // movement since the previous event of this pointer
  Vector2 pressPosition{0, 0};
  bool dragging = false;
};

}  // namespace eng
