// Registers the battle HUD's controls: the pointer event binder, the fire
// and run buttons, the look control, the grenade stick and its cancel zone,
// the consumable buttons, the weapon slots and the desktop key bindings.
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterControlsComponents(eng::ComponentRegistry& registry);
