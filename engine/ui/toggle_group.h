// Toggles of which at most one is on (tabs, a choice among options).
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The toggles of the group that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  bool AnyOtherOn(const Toggle& toggle) const;
  void TurnOthersOff(const Toggle& toggle, bool notify);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
