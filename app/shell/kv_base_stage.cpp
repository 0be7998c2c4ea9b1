/*
 * Supplies what a stage inherits: entering, starting a load and ticking do nothing, a finished
 * load is announced by id, and an exit empties the resource cache.
 */
#include "app/shell/kv_base_stage.h"

#include "app/shell/unused_assets.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void KvBaseStage::Enter(const std::any&) {}
void KvBaseStage::StartLoadScene(const std::any&) {}
void KvBaseStage::Tick(float) {}

void KvBaseStage::OnLoadOver(const std::any&) { KvEventCenter::Instance().SendEvent(ev::OnSceneLoadOver_0i, Id()); }

void KvBaseStage::Exit(const std::any&) { ReleaseUnusedAssets(); }
