#include "maincity/main_weapon_prefab.h"

void MainWeaponPrefab::Init() {}
