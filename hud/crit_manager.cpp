/*
 * Shows a marker for each critical-hit event, drawn from a pool that grows whenever no marker is
 * free. The event handler takes the first inactive marker, or has NewMarker add one, and Init puts
 * it on the enemy and activates it. Update later parks it through Recly, which deactivates it.
 * Being inactive is the sole sign that a marker is free, so nothing else needs to be kept in step.
 */
#include "hud/crit_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/data/data_center.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void CritManager::Awake() { KvEventCenter::Instance().AddListener(ev::ShowCrit_0p_1v_2f, this, &CritManager::eh_ShowCritUI); }

void CritManager::OnDestroy() {
  KvEventCenter::Instance().RemoveListener(ev::ShowCrit_0p_1v_2f, this, &CritManager::eh_ShowCritUI);
  // The markers live outside the block (on enemies, or parked at the top):
  // they go with their manager, so none is left riding an enemy.
  for (const eng::Ref<CritUI>& marker : CritUIs) {
    if (marker) engine().Destroy(marker->object());
  }
  CritUIs.clear();
}

CritUI* CritManager::NewMarker() {
  // The language is read when a marker is made; markers made keep theirs.
  const char* path =
      DataCenter::Instance().m_UserArgs.language == "Chinese" ? kChineseTemplate : kEnglishTemplate;
  auto tmpl = eng::LoadTemplate(path);
  CritUI* marker = nullptr;
  if (tmpl) {
    eng::Object& made = eng::Instantiate(*tmpl);
    marker = made.GetComponent<CritUI>();
    // A template without a CritUI still made an object; it is destroyed, or each further hit would
    // leave another one behind.
    if (!marker) engine().Destroy(made);
  }
  if (!marker) {
    // The load is tried again on every hit that finds no free marker, but the error is logged once
    // per manager.
    if (!templateMissingLogged_) {
      eng::Log::Error(std::string("CritManager: no marker from \"") + path + "\"; critical hits show none");
      templateMissingLogged_ = true;
    }
    return nullptr;
  }
  CritUIs.emplace_back(marker);
  return marker;
}

void CritManager::eh_ShowCritUI(eng::Ref<eng::Transform> parent, eng::Vector3 localPosition, float scale) {
  if (!parent || !parent->object().activeInHierarchy()) return;
  if (!std::isfinite(localPosition.x) || !std::isfinite(localPosition.y) || !std::isfinite(localPosition.z) ||
      !std::isfinite(scale)) {
    eng::Log::Error("CritManager: a critical hit on " + parent->object().name() +
                    " with a place or scale that is not a number; no marker");
    return;
  }
  CritUI* marker = nullptr;
  for (const eng::Ref<CritUI>& candidate : CritUIs) {
    // A marker destroyed since the last Update is still listed as an empty reference, so it is
    // tested before use.
    if (candidate && !candidate->object().activeSelf()) {
      marker = candidate.get();
      break;
    }
  }
  if (!marker) marker = NewMarker();
  if (marker) marker->Init(parent, localPosition, scale);
}

void CritManager::Update() {
  // Markers destroyed with their enemy leave the pool.
  std::erase_if(CritUIs, [](const eng::Ref<CritUI>& marker) { return !marker; });
  const float now = eng::Time::time();
  for (const eng::Ref<CritUI>& marker : CritUIs) {
    if (!marker->object().activeSelf()) continue;
    eng::Transform* enemy = marker->parent.get();
    // A marker shown at 12.0 is parked in the first frame at 13.0 or later. The null test comes
    // first because the last test reads the enemy.
    bool park = !enemy || now - marker->shownAt >= kShowTime || !enemy->object().activeInHierarchy();
    if (!park) {
      const EnemyBase* body = enemy->object().GetComponent<EnemyBase>();
      // A target without an EnemyBase counts as alive, so time or deactivation parks its marker.
      park = body && !body->IsLife();
    }
    if (park) marker->Recly();
  }
}
