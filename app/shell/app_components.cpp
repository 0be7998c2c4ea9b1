/*
 * Ties four shell component classes to the names they are registered under, with the fields and
 * the one operation reachable by name. The quoted names are separate from the C++ ones, so
 * renaming a member means changing its pointer here while its string can stay as it is.
 */
#include "app/shell/app_components.h"

#include "app/shell/game_launcher.h"
#include "app/shell/game_ruvo.h"
#include "app/shell/ui_loading1.h"
#include "app/shell/ui_logo.h"
#include "engine/resources/component_registry.h"

void RegisterAppComponents(eng::ComponentRegistry& registry) {
  registry.Register<Game_Ruvo>("Game_Ruvo")
      .Field("buildPlatform", &Game_Ruvo::buildPlatform)
      .Op("OnAndroidMsg", &Game_Ruvo::OnAndroidMsg);
  registry.Register<GameLauncher>("GameLauncher");
  registry.Register<UILogo>("UILogo")
      .Field("logo1", &UILogo::logo1)
      .Field("logo2", &UILogo::logo2)
      .Field("endColor", &UILogo::endColor);
  registry.Register<UILoading1>("UILoading1").Field("Texts", &UILoading1::Texts);
}
