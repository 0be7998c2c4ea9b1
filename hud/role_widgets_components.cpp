/*
 * Makes the role's HUD widgets known to the component registry, each under the name, fields and
 * operations that templates refer to. RegisterRoleWidgets does this in one pass, and the two
 * consumable buttons share a helper for the part they have in common.
 */
#include "hud/role_widgets_components.h"

#include "engine/resources/component_registry.h"
#include "hud/change_weapon_ui.h"
#include "hud/drink_ui.h"
#include "hud/drug_and_food_ui.h"
#include "hud/grenade_ui.h"
#include "hud/run_walk_ui.h"
#include "hud/shot_ui.h"

namespace {

// Works for any widget type that has these five members and Press; a type lacking one fails to
// compile. The type is returned so that the caller can chain further fields.
template <class T>
eng::ComponentType<T> ConsumableFields(eng::ComponentType<T> type) {
  return type.Field("countText", &T::countText)
      .Field("lockImage", &T::lockImage)
      .Field("coolDown", &T::coolDown)
      .Field("throwDistance", &T::throwDistance)
      .Field("key", &T::key)
      .Op("Press", &T::Press);
}

}  // namespace

// The quoted names are what templates are matched against, so renaming a C++ member needs no
// template change as long as its string stays.
void RegisterRoleWidgets(eng::ComponentRegistry& registry) {
  registry.Register<ShotUI>("ShotUI")
      .Field("cdImage", &ShotUI::cdImage)
      .Field("prewarm", &ShotUI::prewarm)
      .Field("key", &ShotUI::key);
  registry.Register<RunWalkUI>("RunWalkUI").Field("key", &RunWalkUI::key);
  registry.Register<ChangeWeaponUI>("ChangeWeaponUI")
      .Field("changeButton", &ChangeWeaponUI::changeButton)
      .Field("reloadButton", &ChangeWeaponUI::reloadButton)
      .Field("lockImage", &ChangeWeaponUI::lockImage)
      .Field("currentAmmo", &ChangeWeaponUI::currentAmmo)
      .Field("otherAmmo", &ChangeWeaponUI::otherAmmo)
      .Field("currentIcon", &ChangeWeaponUI::currentIcon)
      .Field("shotUI", &ChangeWeaponUI::shotUI)
      .Field("switchKey", &ChangeWeaponUI::switchKey)
      .Field("reloadKey", &ChangeWeaponUI::reloadKey)
      .Op("OnChangeWeapon", &ChangeWeaponUI::OnChangeWeapon)
      .Op("OnReload", &ChangeWeaponUI::OnReload);
  registry.Register<GrenadeUI>("GrenadeUI")
      .Field("marker", &GrenadeUI::marker)
      .Field("lockImage", &GrenadeUI::lockImage)
      .Field("prower", &GrenadeUI::prower)
      .Field("key", &GrenadeUI::key)
      .Field("cancelKey", &GrenadeUI::cancelKey);
  ConsumableFields(registry.Register<DrinkUI>("DrinkUI"));
  // Takes the shared set and adds the one field that DrinkUI does not register.
  ConsumableFields(registry.Register<DrugAndFoodUI>("DrugAndFoodUI")).Field("propType", &DrugAndFoodUI::propType);
}
