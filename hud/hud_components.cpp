#include "hud/hud_components.h"

#include "actors/flashligh.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/text.h"
#include "hud/level_options.h"
#include "hud/revive_dead.h"
#include "hud/controls_components.h"
#include "hud/ui_level.h"
#include "level/auto_mat_buy_button.h"
#include "level/auto_mat_manager.h"
#include "level/supply_ui.h"
#include "level/time_system_ui.h"
#include "level/ui_def_model_type.h"
#include "level/ui_film_type.h"
#include "level/ui_novice_boot.h"

void RegisterHudComponents(eng::ComponentRegistry& registry) {
  registry.Register<UILevel>("UILevel")
      .Field("timeSystemUI", &UILevel::timeSystemUI)
      .Field("ambb", &UILevel::ambb)
      .Field("autoMatManager", &UILevel::autoMatManager)
      .Field("supplyUI", &UILevel::supplyUI)
      .Field("uiDef", &UILevel::uiDef)
      .Field("uiFilmType", &UILevel::uiFilmType)
      .Field("noviceBootUI", &UILevel::noviceBootUI)
      .Field("levelOptions", &UILevel::levelOptions)
      .Field("revi", &UILevel::revi)
      .Field("flashlight", &UILevel::flashlight)
      .Field("black", &UILevel::black)
      .Field("bigMask", &UILevel::bigMask)
      .Field("damageRed", &UILevel::damageRed)
      .Field("movejoker", &UILevel::movejoker)
      .Field("RescueNumGO", &UILevel::RescueNumGO)
      .Field("TaskFinshText", &UILevel::TaskFinshText)
      .Field("BossDJS", &UILevel::BossDJS)
      .Field("canAutoMatUse", &UILevel::canAutoMatUse)
      .Field("isTest", &UILevel::isTest);
  registry.Register<LevelOptions>("LevelOptions");
  registry.Register<ReviveDead>("ReviveDead");
  RegisterControlsComponents(registry);
}
