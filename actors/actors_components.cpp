#include "actors/actors_components.h"

#include "actors/kv_monster.h"
#include "actors/kv_player.h"
#include "actors/kv_weapon.h"
#include "engine/resources/component_registry.h"

void RegisterActorsComponents(eng::ComponentRegistry& registry) {
  registry.Register<KvWeapon>("KvWeapon").Field("Guid", &KvWeapon::Guid);
  // The actors are created and placed in code; templates only carry them.
  registry.Register<KvMonster>("KvMonster");
  registry.Register<KvPlayer>("KvPlayer");
}
