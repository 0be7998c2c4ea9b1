/*
 * Pointer clicks and calls from code share Press and its IsInteractable check.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::Press() {
  if (!IsInteractable()) return;
  Raise(onClickBindings, onClick);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace eng
