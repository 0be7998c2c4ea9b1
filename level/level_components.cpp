#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "level/auto_mat_manager.h"
#include "level/def_model_type.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "level/oil_base.h"
#include "level/prop_base.h"
#include "level/supply_listen.h"
#include "level/time_system_ui.h"
#include "level/trap_base.h"

void RegisterLevelComponents(eng::ComponentRegistry& registry) {
  registry.Register<TimeSystemUI>("TimeSystemUI")
      .Field("hourLength", &TimeSystemUI::hourLength)
      .Field("startHour", &TimeSystemUI::startHour);
  registry.Register<PropBase>("PropBase").Field("type", &PropBase::type);
  registry.Register<OilBase>("OilBase").Field("radius", &OilBase::radius);
  registry.Register<TrapBase>("TrapBase");
  registry.Register<EnemyBormPoint>("EnemyBormPoint")
      .Field("ponits", &EnemyBormPoint::ponits)
      .Field("bormIndex", &EnemyBormPoint::bormIndex);
  registry.Register<EnemyFactoryManager>("EnemyFactoryManager")
      .Field("enemyBormPoint", &EnemyFactoryManager::enemyBormPoint);
  registry.Register<SupplyListen>("SupplyListen");
  registry.Register<AutoMatManager>("AutoMatManager").Field("autoMats", &AutoMatManager::autoMats);
  registry.Register<DefModelType>("DefModelType").Field("towerPoint", &DefModelType::towerPoint);
}
