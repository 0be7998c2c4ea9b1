/*
 * Ties the shared consumable button to the drink: using it calls the role's UseDrink, and the
 * drink count event feeds its number.
 */
#include "hud/drink_ui.h"

#include "actors/role_base.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void DrinkUI::Use(RoleBase& role) { role.UseDrink(); }

void DrinkUI::addEventListener() {
  KvEventCenter::Instance().AddListener(ev::UpdateDrinkNum_0i, this, &DrinkUI::eh_SetDrinkNumber);
}

void DrinkUI::removeEventListener() {
  KvEventCenter::Instance().RemoveListener(ev::UpdateDrinkNum_0i, this, &DrinkUI::eh_SetDrinkNumber);
}
