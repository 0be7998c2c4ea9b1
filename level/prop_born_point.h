// One spawn anchor of the pick-up spawner: free or holding a pick-up, and
// skipped by a spawn pass while a player stands within its exclusion radius.
#pragma once

#include <string_view>

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class PropFactoryManager;

class PropBornPoint : public eng::Component {
 public:
  static constexpr float kDistance = 60;      // player exclusion radius, metres
  static constexpr float kBossDistance = 10;  // in boss challenges

  // Owned by `owner`, free, radius 10 in boss challenges (else as it is).
  void Init(PropFactoryManager& owner);
  // Any collider on the layer "L_Player" within `distance` of the anchor.
  bool IsPlayerNear() const;
  // Takes a pick-up from the pool `word`, puts it here, marks the anchor in
  // use and subscribes PickUpProp; nullptr (the anchor stays free) when the
  // pool gives nothing.
  eng::Object* SpawnProp(std::string_view word);
  // The pick-up was taken: back to its pool, the owner counts it, free again.
  void PickUpProp(propType kind, eng::Ref<eng::Object> go, eng::Ref<eng::Transform> at);

  eng::Ref<PropFactoryManager> pfm;
  bool noUse = true;
  float distance = kDistance;
};
