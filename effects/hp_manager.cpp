#include "effects/hp_manager.h"

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void HpManager::Init() {
  if (listening_) return;
  listening_ = true;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::OnFightingSceneLoadOver, this, &HpManager::eh_fightingSceneLoadOver);
  hub.AddListener(ev::OnLeaveFightingScene, this, &HpManager::eh_leaveFightingScene);
}

void HpManager::eh_fightingSceneLoadOver() {}
void HpManager::eh_leaveFightingScene() {}
