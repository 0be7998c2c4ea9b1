/*
 * Registers the hub's components by name, so that they can be created from those names. KeyButton
 * also registers its key and button fields under names; the other components are registered
 * without fields.
 */
#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "maincity/key_button.h"
#include "maincity/main_city_role_changed_black.h"
#include "maincity/main_city_sound.h"
#include "maincity/maincity_components.h"
#include "maincity/object_rotate.h"
#include "maincity/ui_main_city.h"

void RegisterHubComponents(eng::ComponentRegistry& registry) {
  registry.Register<UIMainCity>("UIMainCity");
  registry.Register<ObjectRotate>("ObjectRotate");
  registry.Register<MainCityRoleChangedBlack>("MainCityRoleChangedBlack");
  registry.Register<MainCitySound>("MainCitySound");
  registry.Register<KeyButton>("KeyButton").Field("key", &KeyButton::key).Field("button", &KeyButton::button);
}
