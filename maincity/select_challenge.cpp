/*
 * Fills the boss cards from the level table, keeps one of them chosen and starts its level. Init
 * supplies the hub and the animator used for launching, and Open chooses the first card so that
 * StartChallenge has one to work with. StartChallenge looks the card's id up in BossChallengeDic
 * and writes the scene and level name to the shared UserArgs before it launches.
 */
#include "maincity/select_challenge.h"

#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "maincity/boss_map_item.h"
#include "maincity/map_picker_widgets.h"
#include "maincity/ui_animator.h"
#include "maincity/ui_main_city.h"

void SelectChallenge::bindUIListener() {
  const std::vector<BossChallenge>& rows = DataCenter::Instance().BossChallengeList;
  // Cards past the last row keep what the block shows.
  for (std::size_t i = 0; i < bossMapItems.size() && i < rows.size(); ++i)
    if (bossMapItems[i]) bossMapItems[i]->Init(rows[i].Id, rows[i].UIIcon);
}

void SelectChallenge::Init(UIMainCity* view) {
  uiMainCity = maps::HubOf(*this, view);
  uiAnim = GetComponent<UIAnimator>();
}

void SelectChallenge::OnItemClick(BossMapItem& item) {
  // All marks are cleared before one is shown, so tapping the card already chosen leaves it
  // marked.
  for (const eng::Ref<BossMapItem>& card : bossMapItems)
    if (card) maps::Show(card->SelectedImg, false);
  maps::Show(item.SelectedImg, true);
  curItem = eng::Ref<BossMapItem>(item);
  eng::Log::Info("Maps: boss card " + (item.Id.empty() ? std::string("without a level") : item.Id) + " chosen");
}

void SelectChallenge::Open() {
  if (!bossMapItems.empty() && bossMapItems.front()) OnItemClick(*bossMapItems.front());
  eng::Log::Info("Maps: boss picker opened");
}

void SelectChallenge::StartChallenge() {
  if (!curItem) return;
  const DataCenter& data = DataCenter::Instance();
  const auto row = data.BossChallengeDic.find(curItem->Id);
  // A card without an id, an unknown id or a row with an empty id stops here, before UserArgs is
  // touched.
  if (curItem->Id.empty() || row == data.BossChallengeDic.end() || row->second.Id.empty()) {
    eng::Log::Warning("Maps: boss card \"" + curItem->Id + "\" has no boss level; nothing starts");
    return;
  }
  UserArgs& args = DataCenter::Instance().m_UserArgs;
  args.selcetLevelSceneID = row->second.SceneIndex;
  args.levelXmlName = row->second.Id;
  maps::Launch(*this, uiMainCity.get(), uiAnim.get());
}

void SelectChallenge::BackOnClick() {
  eng::Log::Info("Maps: boss picker closed");
  if (uiMainCity) uiMainCity->ExitBossChallengeIeOnClick();
}
