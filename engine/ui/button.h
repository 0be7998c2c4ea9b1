// A button: a click on it, while it is interactable, runs the operations
// bound in its template ("onClick"), then the listeners added from code.
#pragma once

#include "engine/resources/operation_binding.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
 public:
  BindingList onClickBindings;  // the template's "onClick" bindings
  UiEvent<> onClick;

  // A click from code: does what a pointer click does.
  void Press();
  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace eng
