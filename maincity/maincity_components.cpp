/*
 * Hands the registry to each panel group's function in turn, so one call registers all the groups.
 */
#include "maincity/maincity_components.h"

void RegisterMaincityComponents(eng::ComponentRegistry& registry) {
  RegisterHubComponents(registry);
  RegisterRolePickerComponents(registry);
  RegisterWeaponPickerComponents(registry);
  RegisterMapPickerComponents(registry);
  RegisterRecordPanelComponents(registry);
  RegisterRewardComponents(registry);
}
