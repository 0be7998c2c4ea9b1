// One barrel spot of the oil spawner, placed on the spawner's template: free
// or holding a barrel. A spot with a player within 60 units takes none.
#pragma once

#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class OilFactoryManager;

class OilBornPoint : public eng::Component {
 public:
  static constexpr float kPlayerRadius = 60;
  static constexpr const char* kBlastSound = "SFX_Battle_Bangalore_pfb";

  // Free, and linked to its spawner.
  void Init(OilFactoryManager& sd);
  // A barrel from the pool `name` stands here, the spot in use, its Recly
  // and playSound subscribed to this spot. Empty (the spot left free) when
  // the pool gives none.
  eng::Ref<eng::Object> SpawnOil(std::string_view name);
  bool IsPlayerNear() const;
  // The blast is over: the spot is free again, the barrel back in its pool
  // and the spawner's standing count one lower.
  void ReclyOil(const eng::Ref<eng::Object>& sd);
  void PlaySound(const eng::Ref<eng::Transform>& pos);

  bool isNoUse = true;
  eng::Ref<OilFactoryManager> ofm;
};
