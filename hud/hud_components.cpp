#include "hud/hud_components.h"

#include "engine/resources/component_registry.h"
#include "hud/role_widgets_components.h"
#include "hud/ui_level.h"

void RegisterHudComponents(eng::ComponentRegistry& registry) {
  registry.Register<UILevel>("UILevel");
  RegisterRoleWidgets(registry);
}
