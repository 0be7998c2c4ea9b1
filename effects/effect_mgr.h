// The common-effects manager, as far as the start-up and the player role need
// it: its fight-scene listeners, the common-effect rows keyed by id, and the
// least showing and recycling of effects (an idle cache per id and an in-use
// list counting down each effect's recycle time once per physics step). The
// effects subsystem replaces this file without touching its callers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/media_records.h"
#include "engine/base/ref.h"
#include "foundation/kv_singleton.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

// A common effect in use: its scene object and its effect id.
struct EftItem {
  eng::Ref<eng::Object> EftGo;
  std::string Id;
};

class EffectMgr : public KvSingleton<EffectMgr> {
 public:
  // Once, from the launcher before the data centre loads: registers the
  // fight-scene listeners and the reading of the common effects (once per
  // process, however often it runs). The effects come from the data centre's
  // "Configs/CommonEffects" rows, read at once when they are loaded and
  // again whenever "OnDataInited" is raised.
  void Init() override;

  // An idle instance of the effect `id` (or a new one from its template),
  // parented to `parent` at local zero, shown and counting down its recycle
  // time. Empty, logged, for an id without a row or template.
  std::shared_ptr<EftItem> PlayCommonEft(std::string_view id, eng::Transform& parent);
  // Off the in-use list, idle under its id and unparented; the caller hides it.
  void RecycleCommonEft(const std::shared_ptr<EftItem>& item);

  std::map<std::string, CommonEffect, std::less<>> commonEftCfgDic;

 private:
  void eh_dataInited();
  void eh_enterFightingScene();
  void eh_leaveFightingScene();
  void Tick(float fixedDeltaTime);

  struct InUse {
    std::shared_ptr<EftItem> item;
    float timeLeft = 0;
  };

  bool listening_ = false;
  bool ticking_ = false;
  std::vector<InUse> inUseList_;
  std::map<std::string, std::vector<std::shared_ptr<EftItem>>, std::less<>> idleDic_;
};
