#include "effects/hp_manager.h"

#include <algorithm>

#include "effects/hp_bar.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void HpManager::Init() {
  if (listening_) return;
  listening_ = true;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::OnFightingSceneLoadOver, this, &HpManager::eh_fightingSceneLoadOver);
  hub.AddListener(ev::OnLeaveFightingScene, this, &HpManager::eh_leaveFightingScene);
}

// The pools of a new fight start empty: bars of an earlier scene went with
// its canvas (their handles read empty and are passed over anyway).
void HpManager::eh_fightingSceneLoadOver() {}

void HpManager::eh_leaveFightingScene() {
  hpBarDic.clear();
  // A new scene may lack its canvas again: that is worth saying again.
  reported_.clear();
}

const char* HpManager::TypeName(HpBarType type) {
  switch (type) {
    case HpBarType::Enemy: return "Enemy";
    case HpBarType::Boss: return "Boss";
    case HpBarType::MainPlayer: return "MainPlayer";
    case HpBarType::OtherPlayer: return "OtherPlayer";
    case HpBarType::FriendPlayer: return "FriendPlayer";
  }
  return "Enemy";
}

HpBar& HpManager::GetHpBar(KvCharacter& owner, HpBarType type) {
  HpBar& bar = Take(type);
  bar.Init(owner);
  return bar;
}

HpBar& HpManager::GetHpBar(eng::Transform& owner, const eng::Vector3& offset, HpBarType type) {
  HpBar& bar = Take(type);
  bar.Init(owner, offset);
  return bar;
}

HpBar& HpManager::Take(HpBarType type) {
  std::vector<eng::Ref<HpBar>>& bars = hpBarDic[type];
  // Bars destroyed with their canvas read empty: they are no longer the pool's.
  std::erase_if(bars, [](const eng::Ref<HpBar>& bar) { return !bar; });
  for (const eng::Ref<HpBar>& bar : bars) {
    if (!bar->object().activeSelf()) return *bar;
  }
  HpBar& made = Make(type);
  made.kind = type;
  bars.emplace_back(&made);
  return made;
}

void HpManager::ReportOnce(const std::string& message) {
  if (reported_.insert(message).second) eng::Log::Error(message);
}

HpBar& HpManager::Make(HpBarType type) {
  eng::Engine& engine = eng::Engine::Current();
  const std::string path = std::string(kTemplatePrefix) + TypeName(type);
  eng::Object* canvas = engine.FindWithTag(kCanvasTag);
  if (!canvas) ReportOnce("HpManager: no object tagged \"" + std::string(kCanvasTag) + "\"; health bars are plain");
  eng::Resources& resources = engine.Module<eng::Resources>();
  if (canvas && resources.Exists(path)) {
    if (auto tmpl = resources.LoadTemplate(path)) {
      eng::Object& copy = eng::Instantiate(*tmpl, &canvas->transform());
      copy.SetActive(false);
      if (HpBar* bar = copy.GetComponent<HpBar>()) return *bar;
      ReportOnce("HpManager: the bar template \"" + path + "\" has no HpBar; health bars of that type are plain");
      eng::Destroy(copy);
    }
  } else if (canvas) {
    ReportOnce("HpManager: the bar template \"" + path + "\" is missing; health bars of that type are plain");
  }
  // A plain bar keeps what it would show, so its owner works the same.
  eng::Object& plain = engine.CreateObject(std::string("HpBar_") + TypeName(type));
  if (canvas) plain.transform().SetParent(&canvas->transform(), false);
  plain.SetActive(false);
  eng::EnsureRectTransform(plain);
  return plain.AddComponent<HpBar>();
}
