#include "engine/ui/button.h"

namespace eng {

void Button::Press() {
  if (!IsInteractable()) return;
  InvokeAll(onClickBindings);
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace eng
