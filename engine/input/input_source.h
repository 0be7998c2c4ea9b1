// Where input events come from: the SDL event queue in the program, a test's
// queue in tests.
#pragma once

#include <vector>

#include "engine/input/input_event.h"

namespace eng {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events that arrived since the last poll, oldest first.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
  // A text field has the focus (phones show their keyboard) or lost it.
  virtual void SetTextInput(bool /*active*/) {}
  // The game captured the cursor (hidden, relative motion) or let it go.
  virtual void SetCursorCaptured(bool /*captured*/) {}
};

}  // namespace eng
