/*
 * Links the stages outside the fight to the manager and the event centre: the logo loads its scene
 * directly, the main city goes by way of the loading scene, and the loading stage passes the
 * stored target on in an event.
 */
#include "app/shell/kv_stages.h"

#include "app/shell/kv_stage_mgr.h"
#include "engine/scene/scene_manager.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void KvLogoStage::Enter(const std::any&) { KvStageMgr::Instance().LoadScene(1, false); }

void KvLogoStage::OnLoadOver(const std::any&) {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::OnSceneLoadOver_0i, Id());
  hub.SendEvent(ev::InitSDK);
}

void KvLoadingStage::Enter(const std::any&) {
  eng::Scenes().LoadScene(2);
  StartLoadScene({});
}

void KvLoadingStage::StartLoadScene(const std::any&) {}

void KvLoadingStage::OnLoadOver(const std::any&) {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::OnSceneLoadOver_0i, Id());
  // The stage that asked for the switch wrote EnterSceneId before the loading scene was requested.
  hub.SendEvent(ev::LoadSceneSync_0i, KvStageMgr::Instance().Args.EnterSceneId);
}

void KvMainCityStage::Enter(const std::any&) {
  KvStageMgr& stages = KvStageMgr::Instance();
  stages.Args.EnterSceneId = 3;
  stages.LoadScene(3, true);
}

void KvMainCityStage::StartLoadScene(const std::any&) {}
void KvMainCityStage::Tick(float) {}
