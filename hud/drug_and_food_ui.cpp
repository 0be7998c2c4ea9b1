/*
 * Lets one class serve two buttons: IsDrug picks what the role uses at each use, and which count
 * event is heard when listening starts.
 */
#include "hud/drug_and_food_ui.h"

#include "actors/role_base.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void DrugAndFoodUI::Use(RoleBase& role) {
  if (IsDrug) {
    role.UseDrug();
  } else {
    role.UseFood();
  }
}

void DrugAndFoodUI::addEventListener() {
  // The choice is stored because removal must name the same event; otherwise a flag changed
  // meanwhile would leave the old listener registered.
  listensAsDrug_ = IsDrug;
  KvEventCenter& hub = KvEventCenter::Instance();
  if (listensAsDrug_) {
    hub.AddListener(ev::UpdateDrugNum_0i, this, &DrugAndFoodUI::eh_SetDrugNumber);
  } else {
    hub.AddListener(ev::UpdateFoodNum_0i, this, &DrugAndFoodUI::eh_SetDrugNumber);
  }
}

// What was added, even if the flag changed since.
void DrugAndFoodUI::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  if (listensAsDrug_) {
    hub.RemoveListener(ev::UpdateDrugNum_0i, this, &DrugAndFoodUI::eh_SetDrugNumber);
  } else {
    hub.RemoveListener(ev::UpdateFoodNum_0i, this, &DrugAndFoodUI::eh_SetDrugNumber);
  }
}
