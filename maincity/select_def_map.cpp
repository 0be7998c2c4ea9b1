/*
 * Shows the best wave of the defence map with either its start controls or its lock, and launches
 * the map. Init reads the records and sets these widgets; Open refreshes only the words, and only
 * when the stored language differs from langue. StartDef writes the scene and level to the shared
 * UserArgs before maps::Launch.
 */
#include "maincity/select_def_map.h"

#include "app/data/app_logger_agent.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"
#include "maincity/map_picker_widgets.h"
#include "maincity/select_map_ui.h"
#include "maincity/ui_animator.h"
#include "maincity/ui_main_city.h"

void SelectDefMap::Localise() {
  for (const eng::Ref<eng::Text>& text : texts) maps::Localise(text);
}

void SelectDefMap::Init(UIMainCity* view) {
  uiAni = GetComponent<UIAnimator>();
  RecorderCenter& records = RecorderCenter::Instance();
  langue = records.GetString(Consts::S_Language, "");
  Localise();
  uiMain = maps::HubOf(*this, view);
  maps::Write(hight, std::to_string(records.GetInt(Consts::S_DefWaveNumber, 0)));
  // A missing record reads as "false", so the map begins locked. The start widgets and the lock
  // widgets get opposite states from this one flag.
  const bool open = records.GetString(SelectMapUI::kDefenceLevel, "false") == "true";
  maps::Show(startBtn, open);
  if (hight) hight->object().SetActive(open);
  maps::Show(hightScroeText, open);
  maps::Show(lockBtn, !open);
  maps::Show(lockText, !open);
  maps::Show(openRankList, false);
}

void SelectDefMap::Open() {
  const std::string language = RecorderCenter::Instance().GetString(Consts::S_Language, "");
  if (langue != language) {
    Localise();
    langue = language;
  }
  eng::Log::Info("Maps: defence panel opened");
}

void SelectDefMap::StartDef() {
  AppLoggerAgent::Instance().OnSubEnd("UI_Defense");
  UserArgs& args = DataCenter::Instance().m_UserArgs;
  args.selcetLevelSceneID = SelectMapUI::kDefenceScene;
  args.levelXmlName = SelectMapUI::kDefenceLevel;
  maps::Launch(*this, uiMain.get(), uiAni.get());
}

void SelectDefMap::BackOnClick() {
  eng::Log::Info("Maps: defence panel closed");
  if (uiMain) uiMain->ExitSelectDefMapOnClick();
}
