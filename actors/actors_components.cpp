#include "actors/actors_components.h"

#include "actors/kv_weapon.h"
#include "engine/resources/component_registry.h"

void RegisterActorsComponents(eng::ComponentRegistry& registry) {
  registry.Register<KvWeapon>("KvWeapon").Field("Guid", &KvWeapon::Guid);
}
