#include "effects/hp_manager.h"

#include "effects/hp_bar.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void HpManager::Init() {
  if (listening_) return;
  listening_ = true;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::OnFightingSceneLoadOver, this, &HpManager::eh_fightingSceneLoadOver);
  hub.AddListener(ev::OnLeaveFightingScene, this, &HpManager::eh_leaveFightingScene);
}

void HpManager::eh_fightingSceneLoadOver() {}
void HpManager::eh_leaveFightingScene() {}

HpBar& HpManager::GetHpBar(eng::Transform& owner, const eng::Vector3& offset, HpBarType kind) {
  eng::Object& made = eng::Engine::Current().CreateObject("HpBar");
  made.SetActive(false);
  HpBar& bar = made.AddComponent<HpBar>();
  bar.kind = kind;
  bar.owner = &owner;
  bar.offset = offset;
  return bar;
}
