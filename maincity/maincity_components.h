// Registers the main city's scene components with the component registry.
// Called once at start-up, next to the other folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

// "UIMainCity".
void RegisterMaincityComponents(eng::ComponentRegistry& registry);
