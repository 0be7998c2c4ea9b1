#include "effects/effect_mgr.h"

#include <algorithm>

#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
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

void EffectMgr::InitCommonEftData(const std::vector<CommonEffect>& rows) {
  commonEftCfgDic.clear();
  reported_.clear();
  for (const CommonEffect& row : rows) {
    if (!commonEftCfgDic.emplace(row.Id, row).second) {
      eng::Log::Error("EffectMgr: the common effect \"" + row.Id + "\" has more than one row; the first is kept");
    }
  }
}

// Only the game's data centre: a data centre made on the side (a tool's, a
// test's) leaves the game's effects alone.
void EffectMgr::eh_dataInited() {
  if (DataCenter::HasInstance() && DataCenter::Instance().DataInited) {
    std::vector<CommonEffect> rows;
    for (const auto& [id, row] : DataCenter::Instance().CommonEffectDic) rows.push_back(row);
    InitCommonEftData(rows);
  }
}

// One step callback per fight: registered on entering, removed on leaving. A
// second enter without a leave keeps the one already running, or the recycle
// times would run twice as fast.
void EffectMgr::eh_enterFightingScene() {
  if (eng::Engine::HasCurrent()) {
    eng::Engine& engine = eng::Engine::Current();
    if (!inUseEffectRoot_) inUseEffectRoot_ = &engine.CreateObject("InUseEffectRoot");
    if (!cachedEffectRoot_) cachedEffectRoot_ = &engine.CreateObject("CachedEffectRoot");
  }
  if (ticking_) return;
  ticking_ = true;
  KvProcessor::Instance().RegisterFixedUpdate(KvProcessor::Callback::Bind(this, &EffectMgr::Tick));
}

// The effects, in use or cached, and the two roots were the fight scene's
// objects and go with it.
void EffectMgr::eh_leaveFightingScene() {
  inUseCommonEftList.clear();
  tobeRecycleCommonEftList.clear();
  cachedCommonEftDic.clear();
  if (ticking_) KvProcessor::Instance().RemoveFixedUpdate(KvProcessor::Callback::Bind(this, &EffectMgr::Tick));
  ticking_ = false;
}

std::shared_ptr<EftItem> EffectMgr::TakeCached(std::string_view id, const CommonEffect& row) {
  const auto cached = cachedCommonEftDic.find(id);
  if (cached == cachedCommonEftDic.end()) return {};
  auto& queue = cached->second;
  while (!queue.empty()) {
    const std::shared_ptr<EftItem> parked = queue.front();
    queue.pop_front();
    // One whose object went with its parent cannot be shown again.
    if (parked->EftGo) return std::make_shared<EftItem>(parked->EftGo, parked->Id, row.RecycleTime);
  }
  return {};
}

std::shared_ptr<EftItem> EffectMgr::Take(std::string_view id) {
  auto empty = [&](const std::string& why) {
    if (reported_.emplace(id).second) eng::Log::Error("EffectMgr: " + why);
    auto item = std::make_shared<EftItem>();
    item->Id = std::string(id);
    return item;
  };
  const auto row = commonEftCfgDic.find(id);
  if (row == commonEftCfgDic.end()) return empty("no common effect \"" + std::string(id) + "\" is configured");
  std::shared_ptr<EftItem> item = TakeCached(id, row->second);
  if (!item) {
    const std::string path = row->second.Path + row->second.Id;
    if (!eng::Engine::HasCurrent() || !eng::Engine::Current().Module<eng::Resources>().Exists(path)) {
      return empty("the common effect \"" + std::string(id) + "\" has no template at " + path);
    }
    const auto tmpl = eng::LoadTemplate(path);
    if (!tmpl) return empty("the common effect \"" + std::string(id) + "\" has a broken template at " + path);
    item = std::make_shared<EftItem>(&eng::Instantiate(*tmpl), std::string(id), row->second.RecycleTime);
  }
  item->Generation = ++lastGeneration_;
  inUseCommonEftList.push_back(item);
  return item;
}

std::shared_ptr<EftItem> EffectMgr::PlayCommonEft(std::string_view id, const eng::Vector3& pos) {
  std::shared_ptr<EftItem> item = Take(id);
  if (eng::Object* go = item->EftGo.get()) {
    go->transform().SetParent(inUseEffectRoot_ ? &inUseEffectRoot_->transform() : nullptr);
    go->transform().SetPosition(pos);
    go->SetActive(true);
  }
  return item;
}

std::shared_ptr<EftItem> EffectMgr::PlayCommonEft(std::string_view id, eng::Transform& parent) {
  std::shared_ptr<EftItem> item = Take(id);
  if (eng::Object* go = item->EftGo.get()) {
    go->transform().SetParent(&parent, false);
    go->transform().SetLocalPosition({0, 0, 0});
    go->SetActive(true);
  }
  return item;
}

void EffectMgr::Park(EftItem& item) {
  if (eng::Object* go = item.EftGo.get()) {
    go->SetActive(false);
    go->transform().SetParent(cachedEffectRoot_ ? &cachedEffectRoot_->transform() : nullptr);
  }
}

// Only the latest take of an instance acts: in use, it is queued; already
// queued (its timer ran out first), it stays parked. Any other item is stale,
// its instance shown again for someone else, and is left alone.
void EffectMgr::RecycleCommonEft(const std::shared_ptr<EftItem>& item) {
  if (!item || !item->EftGo) return;
  const auto inUse = std::find(inUseCommonEftList.begin(), inUseCommonEftList.end(), item);
  if (inUse != inUseCommonEftList.end()) {
    inUseCommonEftList.erase(inUse);
    cachedCommonEftDic[item->Id].push_back(item);
    Park(*item);
    return;
  }
  if (const auto cached = cachedCommonEftDic.find(item->Id); cached != cachedCommonEftDic.end()) {
    if (std::find(cached->second.begin(), cached->second.end(), item) != cached->second.end()) Park(*item);
  }
}

// One pass over the effects in use: one whose time is up leaves the list,
// then is queued and parked, or forgotten when its object is gone (its parent
// was destroyed). Checking for gone objects only when their time is up keeps
// the pass to counting down. Parking runs after the pass, so a component that
// reacts to being hidden finds the list whole.
void EffectMgr::Tick(float fixedDeltaTime) {
  tobeRecycleCommonEftList.clear();
  std::erase_if(inUseCommonEftList, [&](const std::shared_ptr<EftItem>& e) {
    if (!e->Update(fixedDeltaTime)) return false;
    tobeRecycleCommonEftList.push_back(e);
    return true;
  });
  for (const auto& item : tobeRecycleCommonEftList) {
    if (!item->EftGo) continue;
    cachedCommonEftDic[item->Id].push_back(item);
    Park(*item);
  }
  tobeRecycleCommonEftList.clear();
}
