#include "hud/level_options.h"

#include "app/data/data_center.h"
#include "effects/eax_manager.h"
#include "effects/environment_sound.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "level/auto_mat_manager.h"

void LevelOptions::Init(const std::string& levelName, UILevel*, AutoMatManager* autoMats) {
  // A missing template is logged by the loader; the level plays without it.
  if (const auto tmpl = eng::LoadTemplate("Environment\\" + levelName + "EvnSound")) {
    evnEffectSound = eng::Instantiate(*tmpl).GetComponent<EnvironmentSound>();
    if (evnEffectSound)
      evnEffectSound->Init();
    else
      eng::Log::Error("LevelOptions: \"Environment\\" + levelName + "EvnSound\" has no EnvironmentSound");
  }
  if (const auto tmpl = eng::LoadTemplate("Environment\\Eax")) {
    eax = eng::Instantiate(*tmpl).GetComponent<EaxManager>();
    if (eax)
      eax->Init(DataCenter::Instance().m_UserArgs.levelXmlName, autoMats);
    else
      eng::Log::Error("LevelOptions: \"Environment\\Eax\" has no EaxManager");
  }
}
