// Registers the enemies subsystem's scene components with the component
// registry. Called once at start-up, next to the other folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterEnemiesComponents(eng::ComponentRegistry& registry);
// The enemy controllers and their attack records (part of the above).
void RegisterEnemyControllers(eng::ComponentRegistry& registry);
