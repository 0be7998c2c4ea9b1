#include "effects/effect_mgr.h"

#include <algorithm>

#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_processor.h"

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

// The tick is registered once for the process: registered again at every
// fight, the recycle times would run twice as fast in the second fight.
void EffectMgr::eh_enterFightingScene() {
  if (ticking_) return;
  ticking_ = true;
  KvProcessor::Instance().RegisterFixedUpdate(KvProcessor::Callback::Bind(this, &EffectMgr::Tick));
}

// The effects, in use or idle, were the fight scene's objects and go with it.
void EffectMgr::eh_leaveFightingScene() {
  inUseList_.clear();
  idleDic_.clear();
}

std::shared_ptr<EftItem> EffectMgr::PlayCommonEft(std::string_view id, eng::Transform& parent) {
  const auto row = commonEftCfgDic.find(id);
  if (row == commonEftCfgDic.end()) {
    eng::Log::Error("EffectMgr: no common effect \"" + std::string(id) + "\" is configured");
    return {};
  }
  std::shared_ptr<EftItem> item;
  if (auto idle = idleDic_.find(id); idle != idleDic_.end()) {
    auto& list = idle->second;
    // An idle effect whose object went with its scene cannot be shown again.
    std::erase_if(list, [](const std::shared_ptr<EftItem>& e) { return !e->EftGo; });
    if (!list.empty()) {
      item = list.back();
      list.pop_back();
    }
  }
  if (!item) {
    const std::string path = row->second.Path + row->second.Id;
    auto tmpl = eng::LoadTemplate(path);
    if (!tmpl) {
      eng::Log::Error("EffectMgr: the common effect \"" + std::string(id) + "\" has no template at " + path);
      return {};
    }
    item = std::make_shared<EftItem>();
    item->EftGo = &eng::Instantiate(*tmpl);
    item->Id = std::string(id);
  }
  eng::Transform& t = item->EftGo->transform();
  t.SetParent(&parent, false);
  t.SetLocalPosition({0, 0, 0});
  item->EftGo->SetActive(true);
  inUseList_.push_back({item, row->second.RecycleTime});
  return item;
}

void EffectMgr::RecycleCommonEft(const std::shared_ptr<EftItem>& item) {
  if (!item) return;
  const auto inUse = std::find_if(inUseList_.begin(), inUseList_.end(), [&](const InUse& e) { return e.item == item; });
  if (inUse == inUseList_.end()) return;  // already idle: queued once only
  inUseList_.erase(inUse);
  if (eng::Object* go = item->EftGo.get()) {
    go->transform().SetParent(nullptr);
    idleDic_[item->Id].push_back(item);
  }
}

// An effect whose time is up is hidden and recycled; one whose object is gone
// (its parent was destroyed) is forgotten.
void EffectMgr::Tick(float fixedDeltaTime) {
  std::vector<std::shared_ptr<EftItem>> due;
  std::erase_if(inUseList_, [](const InUse& e) { return !e.item->EftGo; });
  for (InUse& e : inUseList_) {
    e.timeLeft -= fixedDeltaTime;
    if (e.timeLeft <= 0) due.push_back(e.item);
  }
  for (const auto& item : due) {
    item->EftGo->SetActive(false);
    RecycleCommonEft(item);
  }
}
