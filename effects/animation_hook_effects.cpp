#include "effects/animation_hook_effects.h"

#include "engine/core/object.h"

namespace {

void ShowObject(const eng::Ref<eng::Object>& shown) {
  if (eng::Object* o = shown.get()) o->SetActive(true);
}

}  // namespace

void RoleHitEffect::Awake() {
  for (const eng::Ref<eng::Object>& effect : effects) {
    if (eng::Object* o = effect.get()) o->SetActive(false);
  }
}

void RoleHitEffect::ShowEffects() {
  for (const eng::Ref<eng::Object>& effect : effects) {
    eng::Object* o = effect.get();
    if (o && !o->activeSelf()) {
      o->SetActive(true);
      return;
    }
  }
}

void XuzhangEffect::Shot1() { ShowObject(effect1); }
void XuzhangEffect::Shot2() { ShowObject(effect2); }
