// A toggle: a click flips its value (while interactable); the change runs
// the template's "onValueChanged" bindings (with their own authored
// argument) and then the listeners added from code (with the new value).
// SetIsOnWithoutNotify changes the value and the look without telling
// anyone. In a group, turning one toggle on turns the others off, and the
// last one on cannot be turned off unless the group allows it.
#pragma once

#include "engine/resources/operation_binding.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = false;     // read freely; change it through SetIsOn
  Ref<Graphic> graphic;  // shown while on (the check mark)
  Ref<ToggleGroup> group;
  BindingList onValueChangedBindings;
  UiEvent<bool> onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  void JoinGroup();
  Ref<ToggleGroup> registeredGroup_;
};

}  // namespace eng
