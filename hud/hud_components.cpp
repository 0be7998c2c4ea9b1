#include "hud/hud_components.h"

#include "engine/resources/component_registry.h"
#include "hud/role_widgets_components.h"
#include "hud/screen_drag_area.h"
#include "hud/ui_level.h"

void RegisterHudComponents(eng::ComponentRegistry& registry) {
  registry.Register<UILevel>("UILevel");
  registry.Register<ScreenDragArea>("ScreenDragArea")
      .Field("roleTransform", &ScreenDragArea::roleTransform)
      .Field("cameraTransform", &ScreenDragArea::cameraTransform);
  RegisterRoleWidgets(registry);
}
