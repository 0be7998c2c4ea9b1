#include "actors/weapon_mgr.h"

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void WeaponMgr::Init() {
  if (listening_) return;
  listening_ = true;
  KvEventCenter::Instance().AddListener(ev::OnLeaveFightingScene, this, &WeaponMgr::eh_leaveFightingScene);
}

void WeaponMgr::eh_leaveFightingScene() {}
