// The hint zone of an airdrop crate: the first player to come this close
// hears the hint sound where they stand and sees the zone's effect.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/sphere_collider.h"

class SupplySound : public eng::Component {
 public:
  static constexpr const char* kHintSound = "SFX_Battle_Supply_Hint_pfb";

  // Hides the effect and makes the hint sound under the zone (once).
  void Init();
  // A new drop: the zone listens again, its effect hidden.
  void Show();
  void Close();
  void OnTriggerEnter(eng::Collider& other) override;

  eng::Ref<eng::SphereCollider> spCollider;
  eng::Ref<eng::Object> effect;
  eng::Ref<eng::AudioSource> Tisi;

 private:
  eng::Collider* Zone();
};
