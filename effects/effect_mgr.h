// The common-effects manager, as far as the start-up needs it today: its
// fight-scene listeners and the common-effect rows keyed by id. Showing and
// recycling effects come with the effects subsystem, which replaces this
// file without touching its callers.
#pragma once

#include <map>
#include <string>

#include "app/data/media_records.h"
#include "foundation/kv_singleton.h"

class EffectMgr : public KvSingleton<EffectMgr> {
 public:
  // Once, from the launcher before the data centre loads: registers the
  // fight-scene listeners and the reading of the common effects (once per
  // process, however often it runs). The effects come from the data centre's
  // "Configs/CommonEffects" rows, read at once when they are loaded and
  // again whenever "OnDataInited" is raised.
  void Init() override;

  std::map<std::string, CommonEffect, std::less<>> commonEftCfgDic;

 private:
  void eh_dataInited();
  void eh_enterFightingScene();
  void eh_leaveFightingScene();

  bool listening_ = false;
};
