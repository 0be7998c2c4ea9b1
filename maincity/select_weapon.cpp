#include "maincity/select_weapon.h"

void SelectWeapon::Init(MainWeaponPrefab* /*showcase*/) {}
void SelectWeapon::OpenPanel(int /*slot*/) {}
void SelectWeapon::UpdatePriceColor() {}
