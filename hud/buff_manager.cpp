/*
 * Maps an event code to one icon by its position, so the order of the table in eh_Buff fixes what
 * each code means.
 */
#include "hud/buff_manager.h"

#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

void Show(const eng::Ref<eng::Object>& icon, bool show) {
  if (icon) icon->SetActive(show);
}

}  // namespace

void BuffManager::addEventListener() { KvEventCenter::Instance().AddListener(ev::ShowBuffTip_0i, this, &BuffManager::eh_Buff); }

void BuffManager::removeEventListener() {
  KvEventCenter::Instance().RemoveListener(ev::ShowBuffTip_0i, this, &BuffManager::eh_Buff);
}

void BuffManager::CloseAllBuff() {
  for (const eng::Ref<eng::Object>* icon :
       {&HungerBuff, &poisoningBuff, &chaosBuff, &growBuff, &shiHuaBuff, &BrokenTendon}) {
    Show(*icon, false);
  }
}

void BuffManager::eh_Buff(int code) {
  if (code == 0) {
    CloseAllBuff();
    return;
  }
  if (code < 1 || code > 12) return;
  const eng::Ref<eng::Object>* icons[] = {&HungerBuff, &poisoningBuff, &chaosBuff,
                                          &growBuff,   &shiHuaBuff,    &BrokenTendon};
  // Code 7 gives (7 - 1) / 2 = 3, growBuff, and is odd, so the icon shows; code 8 also gives 3 and
  // hides it.
  Show(*icons[(code - 1) / 2], code % 2 == 1);
}
