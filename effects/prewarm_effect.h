// The plain warm-up effect: its object shows while the copy is out of its
// pool; it has nothing to do of its own.
#pragma once

#include <any>

#include "effects/ishow_prewarm_effect.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/ireusable.h"

class PrewarmEffect : public eng::Component, public IReusable, public IshowPrewarmEffect {
 public:
  void OnSpawn(const std::any&) override {}
  void OnUnSpawn() override {}
  void OnShow() override {}

  eng::Ref<eng::Object> effect;  // template setting
};
