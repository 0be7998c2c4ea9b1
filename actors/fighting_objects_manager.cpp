#include "actors/fighting_objects_manager.h"

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void FightingObjectsManager::Init() {
  if (listening_) return;
  listening_ = true;
  KvEventCenter::Instance().AddListener(ev::OnFightingSceneLoadOver, this,
                                        &FightingObjectsManager::eh_enterFightingScene);
}

void FightingObjectsManager::eh_enterFightingScene() {}
