// The common effects: visual effects named by a "Configs/CommonEffects" row,
// such as the start effect a buff shows on its holder while it lasts. An
// effect is made from its template ("<Path><Id>") the first time it is asked
// for; a finished one waits, hidden under "CachedEffectRoot", in a queue per
// id and is taken again, oldest first, so an id never has more instances than
// it had in use at one moment. Each effect in use counts its RecycleTime down
// in the physics step and is recycled when it is over.
//
// Every take hands out a fresh item with a new generation. A holder whose
// item was recycled by its timer and taken again by someone else holds a
// stale item: recycling it does nothing, so it cannot hide the new holder's
// effect.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/media_records.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "foundation/kv_singleton.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

// One take of a common effect: its scene object, its id and the seconds left
// until it is recycled. An item without an object is what a request for an
// unknown or broken effect gets back; recycling it does nothing.
struct EftItem {
  EftItem() = default;
  EftItem(eng::Ref<eng::Object> go, std::string id, float time)
      : EftGo(std::move(go)), Id(std::move(id)), RecycleTime(time) {}

  void Reset(float time) { RecycleTime = time; }
  // Lowers RecycleTime by `tick`; true once it is 0 or less. A hundred steps
  // of 0.02 s may leave a hair above 0 of 2 s: within that margin the time
  // counts as over, so the effect goes on its hundredth step, not a step late.
  bool Update(float tick) {
    RecycleTime -= tick;
    return RecycleTime <= 1e-4f;
  }

  eng::Ref<eng::Object> EftGo;
  std::string Id;
  float RecycleTime = 0;
  // Unique to the take (0 for an empty item): a later take of the same
  // instance has a higher one.
  std::uint64_t Generation = 0;
};

class EffectMgr : public KvSingleton<EffectMgr> {
 public:
  // Once, from the launcher before the data centre loads: registers the
  // fight-scene listeners and the reading of the common effects (once per
  // process, however often it runs). The effects come from the data centre's
  // "Configs/CommonEffects" rows, read at once when they are loaded and
  // again whenever "OnDataInited" is raised.
  void Init() override;
  // The rows by Id; a repeated Id is logged and its first row kept.
  void InitCommonEftData(const std::vector<CommonEffect>& rows);

  // Shows the effect `id` at the world position `pos` under "InUseEffectRoot".
  std::shared_ptr<EftItem> PlayCommonEft(std::string_view id, const eng::Vector3& pos);
  // Shows the effect `id` as a child of `parent` at local zero (it follows).
  std::shared_ptr<EftItem> PlayCommonEft(std::string_view id, eng::Transform& parent);
  // Takes the item out of use: hidden, parked under "CachedEffectRoot" and
  // queued for its id once. A stale or empty item is left alone.
  void RecycleCommonEft(const std::shared_ptr<EftItem>& item);

  // The effects in use, in the order taken (for tests and tools).
  const std::vector<std::shared_ptr<EftItem>>& inUse() const { return inUseCommonEftList; }

  std::map<std::string, CommonEffect, std::less<>> commonEftCfgDic;

 private:
  void eh_dataInited();
  void eh_enterFightingScene();
  void eh_leaveFightingScene();
  void Tick(float fixedDeltaTime);

  // An instance of `id` taken out of the cache or made; empty and logged
  // once per id when the id has no row or its template cannot be shown.
  std::shared_ptr<EftItem> Take(std::string_view id);
  std::shared_ptr<EftItem> TakeCached(std::string_view id, const CommonEffect& row);
  void Park(EftItem& item);

  bool listening_ = false;
  bool ticking_ = false;
  std::uint64_t lastGeneration_ = 0;
  std::vector<std::shared_ptr<EftItem>> inUseCommonEftList;
  std::vector<std::shared_ptr<EftItem>> tobeRecycleCommonEftList;
  std::map<std::string, std::deque<std::shared_ptr<EftItem>>, std::less<>> cachedCommonEftDic;
  eng::Ref<eng::Object> inUseEffectRoot_;
  eng::Ref<eng::Object> cachedEffectRoot_;
  // Ids already reported as missing or broken: one error each, not one a take.
  std::set<std::string, std::less<>> reported_;
};
