/*
 * Keeps a toggle's value, its check mark and its group membership in step. A change passes the
 * group's rule, is stored and shown, turns the other toggles off, and only then raises this
 * toggle's event.
 */
#include "engine/ui/toggle.h"

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace eng {

void Toggle::OnEnable() {
  JoinGroup();
  ShowGraphic();
}

void Toggle::JoinGroup() {
  // registeredGroup_ remembers who holds this toggle, so a changed group field leaves the old
  // group first.
  if (group == registeredGroup_) return;
  if (ToggleGroup* old = registeredGroup_.get()) old->Unregister(*this);
  registeredGroup_ = group;
  if (ToggleGroup* g = group.get()) g->Register(*this);
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = registeredGroup_.get()) g->Unregister(*this);
  registeredGroup_.reset();
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  JoinGroup();  // the group may be set from code after the toggle woke
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get(); g && g->enabled() != isOn) g->SetEnabled(isOn);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn) return;
  JoinGroup();
  ToggleGroup* g = group.get();
  // Refuses to turn off the last toggle that is on; an inactive group imposes nothing.
  if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;
  isOn = on;
  ShowGraphic();
  // Runs after isOn is set, so the others' listeners already see this one on.
  if (on && g && g->isActiveAndEnabled()) g->TurnOthersOff(*this, notify);
  if (!notify) return;
  Raise(onValueChangedBindings, onValueChanged, isOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace eng
