// Registers the enemies subsystem's scene components with the component
// registry. Called once at start-up, next to the other folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterEnemiesComponents(eng::ComponentRegistry& registry);
