// The drink button (see ConsumableButton); key Alpha1 by default.
#pragma once

#include "hud/consumable_button.h"

class DrinkUI : public ConsumableButton {
 public:
  DrinkUI() { key = "Alpha1"; }

 protected:
  propType kind() const override { return propType::Drink; }
  void Use(RoleBase& role) override;
  void addEventListener() override;
  void removeEventListener() override;
};
