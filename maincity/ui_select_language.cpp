/*
 * Maps the device's system language to one of four names in the shared UserArgs, sets the tutorial
 * scene and level there, then sends the scene-change event.
 */
#include "maincity/ui_select_language.h"

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/system_language.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

std::string UISelectLanguage::Name() const { return std::string(Consts::UI_SelectLanguage); }

void UISelectLanguage::HandleEvent(std::string_view /*eventName*/, const std::any& /*data*/) {}

void UISelectLanguage::SelectLangue() {
  UserArgs& user = DataCenter::Instance().m_UserArgs;
  switch (engine().device().systemLanguage()) {
    case eng::SystemLanguage::Chinese:
    case eng::SystemLanguage::ChineseSimplified: user.language = "Chinese"; break;
    case eng::SystemLanguage::ChineseTraditional: user.language = "HongKong"; break;
    case eng::SystemLanguage::Korean: user.language = "Korea"; break;
    // A system language without a case above, French for example, ends as English, so an earlier
    // value never stays.
    default: user.language = "English"; break;
  }
  // Scene and level are set before the event goes out, so a handler that reads UserArgs finds the
  // tutorial's values.
  user.selcetLevelSceneID = kTutorialScene;
  user.levelXmlName = std::string(kTutorialLevel);
  eng::Log::Info("UISelectLanguage: " + user.language + ", to the tutorial");
  KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 666);
}
