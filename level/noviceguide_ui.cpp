/*
 * Ends the guide by writing two records and then asking for the scene change; events reaching the
 * view are only logged as errors.
 */
#include "level/noviceguide_ui.h"

#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void NoviceguideUI::HandleEvent(std::string_view eventName, const std::any& /*data*/) {
  eng::Log::Error("UI_Noviceguide: the view handles no events; \"" + std::string(eventName) + "\" is not implemented");
}

void NoviceguideUI::FinshNoviceguide() {
  RecorderCenter::Instance().SetInt("IsFristGame", 1);
  RecorderCenter::Instance().SetString("Language", DataCenter::Instance().m_UserArgs.language);
  eng::Log::Info("Tutorial guide finished, to the main city");
  // Sent last, so that both records are set before anything reacts to the change.
  KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 3);
}
