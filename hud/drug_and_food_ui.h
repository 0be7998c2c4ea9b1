// The drug or the food button, as its template's `IsDrug` says (see
// ConsumableButton): the drug heals fully and ends debuffs, the food fills
// the hunger bar.
#pragma once

#include "hud/consumable_button.h"

class DrugAndFoodUI : public ConsumableButton {
 public:
  bool IsDrug = true;

  // The buttons' clicks (bound in the template); each uses what the button
  // holds, whichever is bound.
  void UseDrugOnClick() { Tap(); }
  void UseFoodOnClck() { Tap(); }
  void eh_SetDrugNumber(int count) { eh_Count(count); }

 protected:
  propType kind() const override { return IsDrug ? propType::Drug : propType::Food; }
  void Use(RoleBase& role) override;
  // The template's fields are set by now: the flag picks the count event.
  void addEventListener() override;
  void removeEventListener() override;

 private:
  bool listensAsDrug_ = true;
};
