// The common-effects manager, as far as the start-up needs it today: its
// fight-scene listeners and the common-effect rows keyed by id. Showing and
// recycling effects come with the effects subsystem, which replaces this
// file without touching its callers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/data/media_records.h"
#include "foundation/kv_singleton.h"

class EffectMgr : public KvSingleton<EffectMgr> {
 public:
  // Once, from the launcher: registers the fight-scene listeners (once per
  // process, however often it runs).
  void Init() override;
  // Once, from the data centre, with the rows of "Configs/CommonEffects":
  // keys them by Id (a repeated id keeps its first row).
  void InitCommonEftData(const std::vector<CommonEffect>& list);

  std::map<std::string, CommonEffect, std::less<>> commonEftCfgDic;

 private:
  void eh_enterFightingScene();
  void eh_leaveFightingScene();

  bool listening_ = false;
};
