// A laser bolt: a weapon effect that flies straight on from the weapon and
// hits what its trigger collider touches first (an enemy, a barrel, a wall
// or metal), stopping there with its hit effect shown until its recycle
// time. A bolt that meets nothing returns itself when its flight is over.
#pragma once

#include <any>
#include <string>

#include "effects/effect_base.h"
#include "engine/base/ref.h"
#include "engine/core/object.h"

namespace eng {
class Collider;
}

class LaserEffect : public EffectBase {
 public:
  // The base spawn, then the flight starts with the trigger on. A template
  // with a bad `speed` or `flyTime` or without `boxCollide` is logged once,
  // naming the template and the field, and the copy goes back at once.
  void OnSpawn(const std::any& args) override;
  // Hides the hit effect.
  void OnUnSpawn() override;
  // Flies while play runs (GameArgs.isStart); at the end of the flight the
  // bolt goes back to its pool at once.
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;

  // Template settings.
  eng::Ref<eng::Collider> boxCollide;  // the trigger
  eng::Ref<eng::Object> hitEffect;     // child shown at the hit
  float speed = 0;                     // metres a second
  float flyTime = 0;                   // seconds

  // Flight state.
  float time = 0;
  bool isFly = false;

 private:
  std::string TemplateFault() const;
};
