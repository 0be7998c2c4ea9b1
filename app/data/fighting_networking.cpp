/*
 * Registers the three flag setters with the event hub once, after which a sent event writes its
 * flag without gameplay polling anything.
 */
#include "app/data/fighting_networking.h"

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void FightingNetworking::Init() {
  if (listening_) return;
  listening_ = true;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::Set_IsUnet, this, &FightingNetworking::SetUnet);
  hub.AddListener(ev::Set_IsClient, this, &FightingNetworking::SetClient);
  hub.AddListener(ev::Set_IsServer, this, &FightingNetworking::SetServer);
}
