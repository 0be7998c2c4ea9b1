// Registers the level subsystem's scene components with the component
// registry. Called once at start-up, next to the other folders' functions;
// each group registers its own in its own file.
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterLevelComponents(eng::ComponentRegistry& registry);

// Enemy spawner, born points, live-enemy list and loot coins.
void RegisterSpawnerComponents(eng::ComponentRegistry& registry);

// Oil barrels, traps, timed tasks and the actor layer's drops.
void RegisterHazardComponents(eng::ComponentRegistry& registry);

// Pick-ups, roofs, level info and vending machines.
void RegisterPickupComponents(eng::ComponentRegistry& registry);

// Airdrop crates, their zones and the airdrop line.
void RegisterAirdropComponents(eng::ComponentRegistry& registry);

// The defence controller, towers, ammo station and crates.
void RegisterDefenceComponents(eng::ComponentRegistry& registry);

// Story missions and the tutorial.
void RegisterFilmComponents(eng::ComponentRegistry& registry);

// The game clock.
void RegisterClockComponents(eng::ComponentRegistry& registry);
