/*
 * Hands out effect instances by id and takes them back. GetObject tries the id's idle queue first
 * and turns to registerObject and a new instantiation only when that yields nothing; either way
 * the instance ends up active and noted in inuseDic. RecycleObject moves it from there to the back
 * of the idle queue. Both must be given the same id, since it is the key under which an instance
 * is found again.
 */
#include "effects/skill_effect_mgr.h"

#include <algorithm>

#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void SkillEffectMgr::Init() {
  if (listening_) return;
  listening_ = true;
  KvEventCenter::Instance().AddListener(ev::EndFighting, this, &SkillEffectMgr::eh_endFighting);
}

void SkillEffectMgr::eh_endFighting() {
  // An effect still out when the fight ends is in no list afterwards, so its later RecycleObject
  // call switches it off but does not queue it.
  eftStore.clear();
  for (auto& [id, queue] : cacheDic) queue.clear();
  cacheDic.clear();
  for (auto& [id, list] : inuseDic) list.clear();
  inuseDic.clear();
}

void SkillEffectMgr::registerObject(std::string_view eftId) {
  if (eftStore.contains(eftId)) return;
  const EffectCfg* cfg = DataCenter::Instance().GetEffectCfg(eftId);
  if (!cfg) {
    eng::Log::Error("-------Effect id with " + std::string(eftId) + " is not register!");
    return;
  }
  const std::string path = cfg->Path + cfg->Id;
  std::shared_ptr<const eng::ObjectTemplate> tmpl;
  // A missing engine or path leaves tmpl null, so these cases end in the one error below.
  if (eng::Engine::HasCurrent() && eng::Engine::Current().Module<eng::Resources>().Exists(path)) {
    tmpl = eng::LoadTemplate(path);
  }
  if (!tmpl) {
    eng::Log::Error("SkillEffectMgr: effect " + std::string(eftId) + " has no template at \"" + path + "\"");
    return;
  }
  eftStore.emplace(std::string(eftId), std::move(tmpl));
}

eng::Object* SkillEffectMgr::GetObject(std::string_view eftId) {
  auto queue = cacheDic.find(eftId);
  if (queue == cacheDic.end()) queue = cacheDic.emplace(std::string(eftId), std::deque<eng::Ref<eng::Object>>{}).first;
  eng::Object* instance = nullptr;
  // Instances left behind by an unloaded scene read as empty: skipped.
  while (!instance && !queue->second.empty()) {
    // The entry is popped whether or not its reference still resolves, which clears dead entries
    // for good.
    instance = queue->second.front().get();
    queue->second.pop_front();
  }
  if (!instance) {
    // registerObject returns no result; a failure shows only as an id still absent from eftStore,
    // hence the second lookup.
    registerObject(eftId);
    const auto stored = eftStore.find(eftId);
    if (stored == eftStore.end()) return nullptr;
    instance = &eng::Instantiate(*stored->second);
  }
  instance->SetActive(true);
  inuseDic[std::string(eftId)].push_back(eng::Ref<eng::Object>(instance));
  return instance;
}

void SkillEffectMgr::RecycleObject(std::string_view eftId, eng::Object& instance) {
  instance.SetActive(false);
  const auto list = inuseDic.find(eftId);
  if (list == inuseDic.end()) return;
  auto& inUse = list->second;
  const auto it = std::find_if(inUse.begin(), inUse.end(), [&](const eng::Ref<eng::Object>& r) { return r.get() == &instance; });
  if (it == inUse.end()) return;
  inUse.erase(it);
  cacheDic[std::string(eftId)].push_back(eng::Ref<eng::Object>(&instance));
}

std::size_t SkillEffectMgr::InUseCount(std::string_view eftId) const {
  const auto it = inuseDic.find(eftId);
  return it == inuseDic.end() ? 0 : it->second.size();
}

std::size_t SkillEffectMgr::IdleCount(std::string_view eftId) const {
  const auto it = cacheDic.find(eftId);
  return it == cacheDic.end() ? 0 : it->second.size();
}
