#include "engine/resources/component_registry.h"
#include "maincity/main_weapon_prefab.h"
#include "maincity/maincity_components.h"
#include "maincity/select_weapon.h"

void RegisterWeaponPickerComponents(eng::ComponentRegistry& registry) {
  registry.Register<MainWeaponPrefab>("MainWeaponPrefab");
  registry.Register<SelectWeapon>("SelectWeapon");
}
