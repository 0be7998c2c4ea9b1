/*
 * Shows the player's stored counters as labelled rows in the current language. Init loads the unit
 * words, fills the rows and looks up the deadliest monster, whose name Open writes each time the
 * panel opens. Open also compares the language with the one last used and refills the rows if it
 * changed. LoadUnits has to run before UpdateInfo, because most rows take their unit from its
 * members. The panel can also save a screenshot at the end of a frame.
 */
#include "maincity/title.h"

#include <filesystem>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"
#include "engine/render/render_module.h"
#include "engine/ui/button.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "maincity/title_toggle.h"
#include "maincity/ui_main_city.h"

namespace {

std::string Text(std::string_view id) { return Language::Instance().GetText(id); }

}  // namespace

// The units come before the rows that use them. The deadliest monster is looked up here, and Open
// shows that stored result without counting again.
void Title::Init(UIMainCity* view) {
  uiMian = view;
  langue = DataCenter::Instance().m_UserArgs.language;
  LoadUnits();
  UpdateInfo();
  killYouEnemyName = GetEnemyName();
  const PlatformType country = DataCenter::Instance().m_UserArgs.country;
  // The ranking button is hidden on the two store platforms.
  if (openRankListBtn)
    openRankListBtn->object().SetActive(country != PlatformType::TapTap && country != PlatformType::HYKB);
}

void Title::LoadUnits() {
  hour = Text("hourText");
  times = Text("TimesText");
  wave = Text("WaveTimes");
}

void Title::UpdateInfo() {
  if (titleText) titleText->SetText(Text("TitleText"));
  // The four map rows fetch their unit afresh, as the other rows use the
  // units of the last fill.
  const std::string hourUnit = Text("hourText");
  // The table holds references to the row members and pointers to the unit strings, one of them a
  // local, so it must not outlive this call. A stored 12 becomes "12", a blank and the unit; the
  // row without a unit shows a bare "12".
  const struct {
    eng::Ref<TitleToggle>& row;
    const char* label;
    const char* key;
    const std::string* unit;  // none: the bare number
  } rows[] = {{playLeftGameTimes, "PlayLeftGameTimes", "PlayerGameTime", &times},
              {playDefLeftGameTimes, "PlayDefGameTimes", "PlayDefGameTimes", &times},
              {LeftTime1001, "Levle1001LeftTime", "1001Hour", &hourUnit},
              {LeftTime1002, "Levle1002LeftTime", "1002Hour", &hourUnit},
              {LeftTime1003, "Levle1003LeftTime", "1003Hour", &hourUnit},
              {LeftTime1004, "Levle1004LeftTime", "1004Hour", &hourUnit},
              {defWaveNumber, "DefWaveNumberTimes", "WaveNuber", &wave},
              {deadTimes, "DeadTimes", "DeadNumber", &times},
              {hungerTimes, "HungerTimes", "HungerDeadTime", &times},
              {oilBoomDeadTimes, "OilBoomDeadTimes", "OilBoomDeadTime", &times},
              {reveieTimes, "ReveieTimes", "ReviveTime", &times},
              {repTowerTimes, "RepTowerTimes", "RepTowerTimes", &times},
              {rainTimes, "RainTimes1", "S_BadWeather", &times},
              {sandianTimes, "RainTimes", "SanDianTimes", &times},
              {oilBoom, "OilBoomTimes", "OilBoomTimes", nullptr},
              {moneyTaskTimes, "MoneyTaskTimes", "FinshMoneyTask", &times}};
  const RecorderCenter& records = RecorderCenter::Instance();
  for (const auto& r : rows) {
    if (!r.row) continue;
    // A counter that was never stored reads as 0, so its row shows 0 rather than staying empty.
    const std::string value = std::to_string(records.GetInt(r.key, 0));
    r.row->SetText1(Text(r.label));
    r.row->SetText2(r.unit ? value + " " + *r.unit : value, "");
  }
  // Only the label is set here; Open writes this row's value.
  if (killYouMostEnemy) killYouMostEnemy->SetText1(Text("KillYouMostEnemy"));
}

std::string Title::GetEnemyName() const {
  std::string name{kNoEnemy};
  int most = 0;
  const RecorderCenter& records = RecorderCenter::Instance();
  for (const std::string& id : DataCenter::Instance().GetEnemyList()) {
    const int kills = records.GetInt(id + "Kill", 0);
    // The strict comparison keeps the first of equals: counts of 3, 5 and 5 give the second
    // monster. As `most` starts at 0, a list without kills leaves the placeholder.
    if (kills > most) {
      most = kills;
      name = id;
    }
  }
  return name;
}

void Title::Open() {
  AppLoggerAgent::Instance().OnSubStart(AppLoggerKey::UI_Achievement);
  if (scro) scro->SetValue(1);
  // The placeholder is shown as it is, while a monster's id is looked up in the language table
  // with "Name" in front. This happens on each opening, so it follows a language change without
  // the refill below.
  if (killYouMostEnemy)
    killYouMostEnemy->SetText2(killYouEnemyName == kNoEnemy ? std::string(kNoEnemy) : " " + Text("Name" + killYouEnemyName),
                               "");
  const std::string& language = DataCenter::Instance().m_UserArgs.language;
  // The labels and units were built in the language held in `langue`; units first, then the rows
  // that append them.
  if (language != langue) {
    langue = language;
    LoadUnits();
    UpdateInfo();
  }
  eng::Log::Info("Title: opened, deadliest " + killYouEnemyName);
}

void Title::Back() {
  eng::Log::Info("Title: back");
  // The hub is searched for from this object upwards; if none is found, nothing closes.
  if (UIMainCity* view = UIMainCity::Of(object())) view->CloseTitlOnClick();
}

void Title::StartScreenShoot() { StartSequence(ScreenShoot()); }

eng::Sequence Title::ScreenShoot() {
  // Waiting for the end of the frame lets the picture hold the finished frame.
  co_await eng::EndOfFrame();
  const std::filesystem::path file = engine().device().persistentDataFolder() / kScreenshotFile;
  // The render module writes the file whole or not at all and logs a failure.
  if (engine().Module<eng::RenderModule>().CaptureScreenshot(file))
    eng::Log::Info("Title: screenshot " + file.string());
}
