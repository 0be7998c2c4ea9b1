// The spark, dust or blood puff at a hit, with its impact sound: a pooled
// copy ("<weapon>HitEffect", "FlashBallHitEffect") that its taker places and
// turns, then opens with the surface's sound kind and the variant to show.
// It goes back to its own pool after its recycle time.
#pragma once

#include <any>
#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/ireusable.h"

class UILevel;

class HitEffect : public eng::Component, public IReusable {
 public:
  // Shows variant B for `a` 1, A for 0 and C for any other value (enemies
  // pass their blood colour), plays the impact sound of kind `soundID`
  // (0 flesh, 1 wall, 2 metal, any other none) at variant A, and goes back
  // to the pool `Name` after `recycleTime` seconds.
  void OpenEffect(int soundID, int a);

  void OnSpawn(const std::any& args) override;
  // Hides all three variants and stops a pending return.
  void OnUnSpawn() override;
  // Finds the level root (the object tagged "T_UILevel"). Nothing calls it.
  void InitPool(const std::any& args);

  // Template settings.
  std::string Name;  // the pool it belongs to
  eng::Ref<eng::Object> hitEffectA, hitEffectB, hitEffectC;
  float recycleTime = 0.5f;  // seconds shown

  eng::Ref<UILevel> uilevel;
};
