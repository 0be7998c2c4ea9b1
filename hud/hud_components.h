// Registers the battle HUD's scene components with the component registry.
// Called once at start-up, next to the other folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

// "UILevel", "ScreenDragArea" and the role widgets.
void RegisterHudComponents(eng::ComponentRegistry& registry);
