/*
 * The objects' active flags are the only state RoleHitEffect works from: Awake clears them, each
 * ShowEffects call sets one, and once all are set further calls change nothing.
 */
#include "effects/animation_hook_effects.h"

#include "effects/pooled_copy.h"
#include "engine/core/object.h"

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

void XuzhangEffect::Shot1() { ShowPart(effect1, true); }
void XuzhangEffect::Shot2() { ShowPart(effect2, true); }
