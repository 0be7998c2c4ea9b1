#include "engine/resources/component_registry.h"
#include "maincity/enemy_title.h"
#include "maincity/maincity_components.h"
#include "maincity/options.h"
#include "maincity/title.h"

void RegisterRecordPanelComponents(eng::ComponentRegistry& registry) {
  registry.Register<Title>("Title");
  registry.Register<EnemyTitle>("EnemyTitle");
  registry.Register<Options>("Options");
}
