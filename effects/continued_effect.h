// A damage volume that rides on the firing player for the effect's lifetime
// and strikes each enemy that enters it once, up to the shot's penetration
// count; barrels that enter are set off.
#pragma once

#include <any>
#include <vector>

#include "effects/effect_base.h"
#include "engine/base/ref.h"

class ContinuedEffect : public EffectBase {
 public:
  // The base spawn, then onto the player at local position and angles zero
  // with an empty struck list. Without a player, or on a template without a
  // trigger collider, the copy is logged and goes back at once.
  void OnSpawn(const std::any& args) override;
  // Leaves the player, so that the copy outlives a player destroyed later.
  void OnUnSpawn() override;
  void OnTriggerEnter(eng::Collider& other) override;

  std::vector<eng::Ref<EnemyBase>> enemyList;  // the enemies struck since this spawn
};
