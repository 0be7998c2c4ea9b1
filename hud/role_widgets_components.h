// The HUD widgets that drive the player role: the fire, run, weapon-switch,
// grenade and consumable buttons.
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterRoleWidgets(eng::ComponentRegistry& registry);
