#include "effects/effect_mgr.h"

#include "app/data/data_center.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void EffectMgr::Init() {
  if (!listening_) {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::OnDataInited, this, &EffectMgr::eh_dataInited);
    hub.AddListener(ev::OnFightingSceneLoadOver, this, &EffectMgr::eh_enterFightingScene);
    hub.AddListener(ev::OnLeaveFightingScene, this, &EffectMgr::eh_leaveFightingScene);
    listening_ = true;
  }
  eh_dataInited();
  inited = true;
}

// Only the game's data centre: a data centre made on the side (a tool's, a
// test's) leaves the game's effects alone.
void EffectMgr::eh_dataInited() {
  if (DataCenter::HasInstance() && DataCenter::Instance().DataInited) {
    commonEftCfgDic = DataCenter::Instance().CommonEffectDic;
  }
}

void EffectMgr::eh_enterFightingScene() {}

void EffectMgr::eh_leaveFightingScene() {}

std::shared_ptr<EftItem> EffectMgr::PlayCommonEft(std::string_view, eng::Transform&) { return {}; }
void EffectMgr::RecycleCommonEft(const std::shared_ptr<EftItem>&) {}
