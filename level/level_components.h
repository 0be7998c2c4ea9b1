// Registers the level subsystem's scene components with the component
// registry. Called once at start-up, next to the other folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

// The stand-ins of the level clock, the pick-ups and the hazards (oil drums,
// traps), the enemy spawner with its born points and the airdrop alarm.
void RegisterLevelComponents(eng::ComponentRegistry& registry);
