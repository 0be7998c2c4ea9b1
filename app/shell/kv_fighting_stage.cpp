/*
 * Runs a fight from the chosen level to the cleanup. Enter stores the level's scene index and asks
 * the stage manager for an asynchronous load, so the loading scene comes first. OnLoadOver settles
 * the game mode before it raises its events, and Exit clears up in a fixed order.
 */
#include "app/shell/kv_fighting_stage.h"

#include <array>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/shell/kv_stage_mgr.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"

GameMode GameModeOfLevel(std::string_view name, bool isUnet) {
  constexpr std::array<std::string_view, 5> kSurvivalMaps = {"1001", "1002", "1003", "1004", "1005"};
  if (name == "2001") return GameMode::Defense;
  if (name == "Net2004") return GameMode::Wifi_Defense;
  // Has to precede the survival loop, which would also match "1001". Without isUnet, "1001" gives
  // Survival there, while "Net1004" matches no row and ends as Wifi.
  if ((name == "1001" || name == "Net1004") && isUnet) return GameMode::Wifi_Survival;
  for (std::string_view map : kSurvivalMaps) {
    if (name == map) return GameMode::Survival;
  }
  if (name.starts_with('F')) return GameMode::Film;
  if (name.starts_with('B')) return GameMode::BossChallenge;
  return GameMode::Wifi;
}

void KvFightingStage::Enter(const std::any&) {
  KvStageMgr& stages = KvStageMgr::Instance();
  // Set before LoadScene, whose asynchronous branch ignores the id it is given, here 666.
  stages.Args.EnterSceneId = DataCenter::Instance().m_UserArgs.selcetLevelSceneID;
  stages.LoadScene(Id(), true);
}

void KvFightingStage::StartLoadScene(const std::any&) {}
void KvFightingStage::Tick(float) {}

void KvFightingStage::OnLoadOver(const std::any&) {
  DataCenter& data = DataCenter::Instance();
  // Set before the events, so their listeners read the mode of this level.
  data.m_GameArgs.Mode = GameModeOfLevel(data.m_UserArgs.levelXmlName, FightingNetworking::Instance().isUnet);
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::OnSceneLoadOver_0i, Id());
  hub.SendEvent(ev::OnFightingSceneLoadOver);
}

void KvFightingStage::Exit(const std::any& param) {
  KvBaseStage::Exit(param);
  KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
  // Comes last, so listeners of the leave event run before the pools are emptied.
  PoolBase::Instance().RemoveAll();
}
