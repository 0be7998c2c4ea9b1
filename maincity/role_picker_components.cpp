#include "engine/resources/component_registry.h"
#include "maincity/main_role_prefab.h"
#include "maincity/maincity_components.h"
#include "maincity/select_role.h"

void RegisterRolePickerComponents(eng::ComponentRegistry& registry) {
  registry.Register<MainRolePrefab>("MainRolePrefab");
  registry.Register<SelectRole>("SelectRole");
}
