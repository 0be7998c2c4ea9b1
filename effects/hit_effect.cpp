/*
 * Shows one variant of a pooled hit with its sound and returns the copy after recycleTime.
 * OpenEffect starts the timed return, and OnUnSpawn clears the timer and the variants for the next
 * use.
 */
#include "effects/hit_effect.h"

#include "effects/audio_mgr.h"
#include "effects/pooled_copy.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "foundation/pool_base.h"
#include "hud/ui_level.h"

void HitEffect::OpenEffect(int soundID, int a) {
  // Values other than 0 and 1 select hitEffectC, so 2 and -1 act alike.
  const char* field = a == 1 ? "hitEffectB" : a == 0 ? "hitEffectA" : "hitEffectC";
  eng::Ref<eng::Object>& variant = a == 1 ? hitEffectB : a == 0 ? hitEffectA : hitEffectC;
  const std::string pool = PoolNameOf(object(), Name);
  if (!variant) {
    // A template without the variant shows nothing and is not held out of its pool.
    eng::Log::Error("HitEffect \"" + pool + "\": the template has no " + field + "; the hit shows nothing");
    PoolBase::Instance().SubUnSpawn(pool, eng::Ref<eng::Object>(&object()));
    return;
  }
  variant->SetActive(true);
  // The sound is placed at hitEffectA even when another variant is shown.
  const eng::Vector3 at = hitEffectA ? hitEffectA->transform().position() : transform().position();
  AudioMgr::Instance().PlayHitSound(soundID, at);
  StartSequence(GiveBackAfter(eng::Ref<eng::Object>(&object()), pool, recycleTime));
}

void HitEffect::OnSpawn(const std::any&) {}

void HitEffect::OnUnSpawn() {
  // A return timer left running could give back the copy early during its next use.
  StopAllSequences();
  for (eng::Ref<eng::Object>* variant : {&hitEffectA, &hitEffectB, &hitEffectC}) {
    if (*variant) (*variant)->SetActive(false);
  }
}

void HitEffect::InitPool(const std::any&) {
  eng::Object* root = engine().FindWithTag("T_UILevel");
  uilevel = eng::Ref<UILevel>(root ? root->GetComponent<UILevel>() : nullptr);
}
