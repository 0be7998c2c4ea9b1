/*
 * Binds the hazard, task and drop components to the registry by name, each with pointers to the
 * members it exposes. A string here is the name the registry knows, and the pointer beside it is
 * the C++ member it stands for. The two are independent: renaming a member leaves the string as it
 * was, and changing a string breaks whatever data still uses the old one.
 */
#include "level/level_components.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween_animation.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/text.h"
#include "level/coin_drop_points_mgr.h"
#include "level/drop_gold.h"
#include "level/oil_base.h"
#include "level/oil_born_point.h"
#include "level/oil_factory_manager.h"
#include "level/task_manager.h"
#include "level/trap_base.h"
#include "level/trap_born_point.h"
#include "level/trap_factory_manager.h"

void RegisterHazardComponents(eng::ComponentRegistry& registry) {
  // A and B are registered under these exact names for the trap too; each entry belongs to its own
  // component type, so they do not clash.
  registry.Register<OilBase>("OilBase")
      .Field("netOilID", &OilBase::netOilID)
      .Field("A", &OilBase::A)
      .Field("B", &OilBase::B)
      .Field("radius", &OilBase::radius);
  registry.Register<OilBornPoint>("OilBornPoint").Field("isNoUse", &OilBornPoint::isNoUse);
  // The same three fields as the trap factory below, bound to this class's own members.
  registry.Register<OilFactoryManager>("OilFactoryManager")
      .Field("points", &OilFactoryManager::points)
      .Field("maxNumber", &OilFactoryManager::maxNumber)
      .Field("rateNumber", &OilFactoryManager::rateNumber);
  registry.Register<TrapBase>("TrapBase")
      .Field("netTrapID", &TrapBase::netTrapID)
      .Field("A", &TrapBase::A)
      .Field("B", &TrapBase::B)
      .Field("trapAni", &TrapBase::trapAni);
  registry.Register<TrapBornPoint>("TrapBornPoint").Field("isNoUse", &TrapBornPoint::isNoUse);
  registry.Register<TrapFactoryManager>("TrapFactoryManager")
      .Field("points", &TrapFactoryManager::points)
      .Field("maxNumber", &TrapFactoryManager::maxNumber)
      .Field("rateNumber", &TrapFactoryManager::rateNumber);
  // The names are kept letter for letter, "enemylImage" included, since the string is the key. The
  // last three entries use Op instead of Field: they bind methods, not stored values.
  registry.Register<TaskManager>("TaskManager")
      .Field("TimeTask", &TaskManager::TimeTask)
      .Field("TimeTaskAni", &TaskManager::TimeTaskAni)
      .Field("taskClear", &TaskManager::taskClear)
      .Field("taskClearAni", &TaskManager::taskClearAni)
      .Field("enemylImage", &TaskManager::enemylImage)
      .Field("oilImage", &TaskManager::oilImage)
      .Field("goldImage", &TaskManager::goldImage)
      .Field("gemImage", &TaskManager::gemImage)
      .Field("taskInfo", &TaskManager::taskInfo)
      .Field("xialaButton", &TaskManager::xialaButton)
      .Field("taskInfoText", &TaskManager::taskInfoText)
      .Field("reward", &TaskManager::reward)
      .Field("downTimeText", &TaskManager::downTimeText)
      .Field("rewardText", &TaskManager::rewardText)
      .Field("taskRateText", &TaskManager::taskRateText)
      .Field("taskCardAni", &TaskManager::taskCardAni)
      .Field("downTimeAni", &TaskManager::downTimeAni)
      .Op("ShouQi", &TaskManager::ShouQi)
      .Op("XiaLa", &TaskManager::XiaLa)
      .Op("Close", &TaskManager::Close);
  // The qualified name keeps this type apart from the global class Gold of level/gold.h, which is
  // a different component.
  registry.Register<GameEngine::Drop::Gold>("GameEngine.Drop.Gold")
      .Field("soundIndex", &GameEngine::Drop::Gold::soundIndex)
      .Field("speed", &GameEngine::Drop::Gold::speed)
      .Field("endScale", &GameEngine::Drop::Gold::endScale)
      .Field("flyTime", &GameEngine::Drop::Gold::flyTime)
      .Field("flyTime2", &GameEngine::Drop::Gold::flyTime2);
  // Registered by name alone, with no field bound.
  registry.Register<CoinDropPointsMgr>("CoinDropPointsMgr");
}
