/*
 * Browses the level table one map at a time and starts the shown map with the chosen target hours.
 * Init builds levelInfoList from levelXmlNames in the same order, so selectLevelIndex is valid for
 * both. The arrows move that index and call UpdataInfo, which reads the map's records and redraws
 * it as open or locked. UpdateReward picks the row of gem amounts for the map, GetTarget picks the
 * column from the drop-down, and StartMap hands the target to the shared UserArgs.
 */
#include "maincity/select_map_ui.h"

#include "app/data/app_logger_agent.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "maincity/map_picker_widgets.h"
#include "maincity/ui_animator.h"
#include "maincity/ui_main_city.h"

namespace {
constexpr int kBrowseSound = 7;
}  // namespace

void SelectMapUI::Init(UIMainCity* view) {
  uiAni = GetComponent<UIAnimator>();
  uiMainCity = maps::HubOf(*this, view);
  selectLevelIndex = 0;
  levelXmlNames = DataCenter::Instance().GetLevelNames();
  levelInfoList.clear();
  for (const std::string& name : levelXmlNames) levelInfoList.emplace_back(name);
  InitText();
  langue = DataCenter::Instance().m_UserArgs.language;
  // The zeros last only until the next line, which copies the row of map 0.
  rewardsList.fill(0);
  UpdateReward();
  maps::Show(openRankListBtn, false);
}

void SelectMapUI::InitText() {
  maps::Localise(conditionText);
  maps::Write(hourtext, Language::Instance().GetText("hourText"));
  for (const eng::Ref<eng::Text>& text : texts) maps::Localise(text);
}

void SelectMapUI::Open() {
  // Fetched before UpdataInfo, which appends it to the best time; Init does not set this member.
  hourText = Language::Instance().GetText("hourText");
  UpdataInfo(selectLevelIndex);
  const std::string& language = DataCenter::Instance().m_UserArgs.language;
  if (langue != language) {
    InitText();
    langue = language;
  }
  // The value is set without firing the change handler, so GetTarget is called directly below.
  // Value 0 then makes the target 72 hours.
  if (selectHour) selectHour->SetValueWithoutNotify(0);
  GetTarget();
  eng::Log::Info("Maps: survival picker opened on " + ShownName());
}

// The index passed should be selectLevelIndex itself, because UpdateReward reads that member and
// not the argument.
void SelectMapUI::UpdataInfo(int index) {
  if (index < 0 || index >= static_cast<int>(levelInfoList.size())) {
    eng::Log::Warning("Maps: no map at index " + std::to_string(index) + " of " +
                      std::to_string(levelInfoList.size()));
    return;
  }
  maps::Show(leftBtn, true);
  maps::Show(rightBtn, true);
  const LevelInfoArgs& entry = levelInfoList[static_cast<std::size_t>(index)].info;
  const std::string& name = entry.Name;
  const Language& language = Language::Instance();
  // The text id is the name of the widget's object followed by the map's name, so renaming the
  // object in the template changes which text is looked up. The condition text below works the
  // same way.
  if (levelNameText) levelNameText->SetText(language.GetText(levelNameText->object().name() + name));
  if (levelIntroduceText) levelIntroduceText->SetText(language.GetText(levelIntroduceText->object().name() + name));
  maps::ShowPicture(levelImage, "Textures/Level/" + name);

  RecorderCenter& records = RecorderCenter::Instance();
  // The map's name is the record key of its lock state; "Hour" and "Score" are appended to it for
  // the best results. A map without a record counts as locked.
  if (records.GetString(name, "false") == "true") {
    // Must come before GetTarget, which reads its amount from the row filled here.
    UpdateReward();
    maps::Show(lockImage, false);
    GetTarget();
    maps::Show(noOpen, false);
    maps::Show(startGameBtn, true);
    maps::Show(unLockBtn, false);
    if (conditionText) conditionText->object().SetActive(false);
    if (condition) condition->object().SetActive(false);
    maps::Show(leftTarget, true);
    const int hours = records.GetInt(name + "Hour", 0);
    const int best = records.GetInt(name + "Score", 0);
    // A map never scored shows no hours either, whatever its hours record says.
    const std::string scoreWords = best != 0 ? std::to_string(best) : "0";
    maps::Write(score, scoreWords);
    maps::Write(sumScore, scoreWords);
    maps::Write(bastLeftTime, (best != 0 ? std::to_string(hours) : "0") + " " + hourText);
    return;
  }
  maps::Show(leftTarget, false);
  maps::Write(score, "0");
  maps::Write(bastLeftTime, "0 " + hourText);
  maps::Write(sumScore, "0");
  maps::Show(startGameBtn, false);
  maps::Show(unLockBtn, true);
  maps::Show(lockImage, true);
  // A locked map either can be opened, and shows its condition, or cannot, and shows noOpen in its
  // place.
  const bool canOpen = entry.IsOpen == 1;
  maps::Show(noOpen, !canOpen);
  if (condition) condition->object().SetActive(canOpen);
  if (conditionText) conditionText->object().SetActive(canOpen);
  if (canOpen && condition) condition->SetText(language.GetText(condition->object().name() + name));
}

void SelectMapUI::UpdateReward() {
  // Maps past the fifth keep the amounts last filled.
  if (selectLevelIndex < 0 || selectLevelIndex > 4) return;
  // Indices 2, 3 and 4 share the last row: index 4 gives min(4, 2) = 2, while index 1 keeps row 1.
  rewardsList = kRewards[static_cast<std::size_t>(std::min(selectLevelIndex, 2))];
}

std::string SelectMapUI::ShownName() const {
  if (selectLevelIndex < 0 || selectLevelIndex >= static_cast<int>(levelXmlNames.size())) return "no map";
  return levelXmlNames[static_cast<std::size_t>(selectLevelIndex)];
}

int SelectMapUI::DropdownValue() const { return selectHour ? selectHour->value : 0; }

// Drop-down value 2 on the second map shows 50 gems and sets 168 hours. A value outside the five
// leaves the reward text and the target as they were.
void SelectMapUI::GetTarget() {
  const int value = DropdownValue();
  if (value < 0 || value >= static_cast<int>(kTargetHours.size())) return;
  maps::Write(reward, std::to_string(rewardsList[static_cast<std::size_t>(value)]));
  currectTarget = kTargetHours[static_cast<std::size_t>(value)];
}

void SelectMapUI::LeftOnClick() {
  PlaySound(kBrowseSound);
  // Without maps the wrap below would set the index to -1, so only the sound plays.
  if (levelInfoList.empty()) return;
  // Wraps around: with six maps, a step left from 0 lands on 5.
  if (--selectLevelIndex < 0) selectLevelIndex = static_cast<int>(levelInfoList.size()) - 1;
  UpdataInfo(selectLevelIndex);
  eng::Log::Info("Maps: survival picker shows " + ShownName());
}

void SelectMapUI::RightOnClick() {
  PlaySound(kBrowseSound);
  if (levelInfoList.empty()) return;
  // Wraps the other way, from the last map back to 0.
  if (++selectLevelIndex > static_cast<int>(levelInfoList.size()) - 1) selectLevelIndex = 0;
  UpdataInfo(selectLevelIndex);
  eng::Log::Info("Maps: survival picker shows " + ShownName());
}

void SelectMapUI::PlaySound(int /*index*/) {
  if (uiMainCity) uiMainCity->PlaySound(kBrowseSound);
}

// Both start buttons end here, so the defence map is also given the current target hours. UserArgs
// is filled before the launch.
void SelectMapUI::StartMap(const std::string& level, int scene) {
  UserArgs& args = DataCenter::Instance().m_UserArgs;
  args.selcetLevelSceneID = scene;
  args.levelXmlName = level;
  args.targetHour = currectTarget;
  maps::Launch(*this, uiMainCity.get(), uiAni.get());
}

void SelectMapUI::StartGame() {
  if (selectLevelIndex < 0 || selectLevelIndex >= static_cast<int>(levelInfoList.size())) return;
  AppLoggerAgent::Instance().OnSubEnd("UI_Survive");
  const LevelInfoArgs& entry = levelInfoList[static_cast<std::size_t>(selectLevelIndex)].info;
  StartMap(entry.Name, entry.SceneIndex);
}

void SelectMapUI::StartDefGame() { StartMap(kDefenceLevel, kDefenceScene); }

// Open draws the map at selectLevelIndex, so the next opening begins at the first map again.
void SelectMapUI::Exit() { selectLevelIndex = 0; }

void SelectMapUI::BackOnClick() {
  Exit();
  eng::Log::Info("Maps: survival picker closed");
  if (uiMainCity) uiMainCity->ExitSelectMapOnClick();
}

void SelectMapUI::OpenIOSAch() {}
