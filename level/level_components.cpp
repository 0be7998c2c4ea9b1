/*
 * Runs the seven group registrations on one registry; a new group needs its call added here.
 */
#include "level/level_components.h"

void RegisterLevelComponents(eng::ComponentRegistry& registry) {
  RegisterSpawnerComponents(registry);
  RegisterHazardComponents(registry);
  RegisterPickupComponents(registry);
  RegisterAirdropComponents(registry);
  RegisterDefenceComponents(registry);
  RegisterFilmComponents(registry);
  RegisterClockComponents(registry);
}
