// The drink button (see ConsumableButton): restores stamina.
#pragma once

#include "hud/consumable_button.h"

class DrinkUI : public ConsumableButton {
 public:
  // The button's click (bound in the template).
  void UseDrinkOnClick() { Tap(); }
  void eh_SetDrinkNumber(int count) { eh_Count(count); }

 protected:
  propType kind() const override { return propType::Drink; }
  void Use(RoleBase& role) override;
  void addEventListener() override;
  void removeEventListener() override;
};
