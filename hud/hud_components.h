// Registers the battle HUD's scene components with the component registry.
// Called once at start-up, next to the other folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

// "UILevel".
void RegisterHudComponents(eng::ComponentRegistry& registry);
