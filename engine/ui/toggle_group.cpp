/*
 * Holds weakly checked references to its toggles and enforces the single choice for Toggle::Set,
 * which asks AnyOtherOn before switching off and calls TurnOthersOff after switching on.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace eng {

void ToggleGroup::Register(Toggle& toggle) {
  Ref<Toggle> ref(&toggle);
  if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  Ref<Toggle> ref(&toggle);
  // Also sweeps out references whose toggle is gone.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t == ref || !t; });
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_) {
    if (Toggle* toggle = t.get(); toggle && toggle->isOn) out.push_back(toggle);
  }
  return out;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  for (Toggle* t : ActiveToggles()) {
    if (t != &toggle) return true;
  }
  return false;
}

void ToggleGroup::TurnOthersOff(const Toggle& toggle, bool notify) {
  // A copy is walked because listeners raised below may make toggles join or leave the group.
  std::vector<Ref<Toggle>> copy = toggles_;
  for (const Ref<Toggle>& ref : copy) {
    Toggle* t = ref.get();
    if (!t || t == &toggle || !t->isOn) continue;
    // Straight to the value: the group rule would refuse to turn the last one off.
    t->isOn = false;
    // The mark is updated before the event, so listeners find value and look in agreement.
    t->ShowGraphic();
    if (notify) {
      Raise(t->onValueChangedBindings, t->onValueChanged, false);
    }
  }
}

void ToggleGroup::SetAllTogglesOff() {
  bool saved = allowSwitchOff;
  // Lifted during the loop, because Toggle::Set would otherwise refuse the last one on; the
  // authored setting is put back afterwards.
  allowSwitchOff = true;
  std::vector<Ref<Toggle>> copy = toggles_;
  for (const Ref<Toggle>& ref : copy) {
    if (Toggle* t = ref.get()) t->SetIsOn(false);
  }
  allowSwitchOff = saved;
}

}  // namespace eng
