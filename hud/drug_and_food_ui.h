// The drug or the food button, as its template's `propType` says (4 drug,
// 0 food; see ConsumableButton). Keys Alpha2 (drug) and Alpha3 (food) by
// default.
#pragma once

#include "hud/consumable_button.h"

class DrugAndFoodUI : public ConsumableButton {
 public:
  ::propType propType = ::propType::Drug;

 protected:
  ::propType kind() const override { return propType; }
  void Use(RoleBase& role) override;
  // The template's fields are set by now: the kind picks the count event.
  void addEventListener() override;
  void removeEventListener() override;
};
