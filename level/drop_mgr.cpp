#include "level/drop_mgr.h"

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void DropMgr::Init() {
  if (listening_) return;
  listening_ = true;
  KvEventCenter::Instance().AddListener(ev::OnFightingSceneLoadOver, this, &DropMgr::eh_fightingSceneLoadOver);
}

void DropMgr::eh_fightingSceneLoadOver() {}
