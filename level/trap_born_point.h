// One anchor of the trap spawner, placed on the spawner's template: free or
// holding a trap. An anchor with a player within 8 m takes none.
#pragma once

#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class TrapFactoryManager;

class TrapBornPoint : public eng::Component {
 public:
  static constexpr float kPlayerRadius = 8;
  static constexpr const char* kSnapSound = "SFX_Battle_BuffBlind_pfb";

  // Free, and owned by its spawner.
  void Init(TrapFactoryManager& owner);
  bool IsPlayerNear() const;
  // A trap from the pool `name` armed here, the anchor in use, its Recly
  // and playSound subscribed to this anchor. Empty (the anchor left free)
  // when the pool gives none.
  eng::Ref<eng::Object> SpawnTrap(std::string_view name);
  // The trap has reset: the anchor is free, the trap back in its pool and
  // the spawner's live count one lower.
  void ReclyTrap(const eng::Ref<eng::Object>& trap);
  void PlaySound(const eng::Ref<eng::Transform>& pos);

  bool isNoUse = true;
  eng::Ref<TrapFactoryManager> ofm;
};
