#include "effects/effect_mgr.h"

#include "app/data/config_table.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void EffectMgr::Init() {
  if (!listening_) {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::OnFightingSceneLoadOver, this, &EffectMgr::eh_enterFightingScene);
    hub.AddListener(ev::OnLeaveFightingScene, this, &EffectMgr::eh_leaveFightingScene);
    listening_ = true;
  }
  inited = true;
}

void EffectMgr::InitCommonEftData(const std::vector<CommonEffect>& list) {
  commonEftCfgDic.clear();
  for (const CommonEffect& row : list) {
    if (!commonEftCfgDic.try_emplace(row.Id, row).second) {
      table::ReportRepeatedKey(table::AssetPath<CommonEffect>(), row.Id);
    }
  }
}

void EffectMgr::eh_enterFightingScene() {}

void EffectMgr::eh_leaveFightingScene() {}
