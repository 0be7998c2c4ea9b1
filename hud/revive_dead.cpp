#include "hud/revive_dead.h"

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void ReviveDead::Init(UILevel*, RoleBase* r) { role = r; }

void ReviveDead::ReviveC10022() {
  if (!role) return;
  role->isRevive = true;
  if (FightingNetworking::Instance().isUnet) KvEventCenter::Instance().SendEvent(ev::net_RoleSetRevie, true);
}
