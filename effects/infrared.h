// An aiming beam: a line from its source that ends at the first wall or
// enemy ahead within 30 m, or at its far-end marker when there is none.
#pragma once

#include <any>

#include "effects/ishow_prewarm_effect.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "foundation/ireusable.h"

class Infrared : public eng::Component, public IReusable, public IshowPrewarmEffect {
 public:
  void OnSpawn(const std::any&) override {}
  // Hides the beam.
  void OnUnSpawn() override;
  // Shows the beam from aGo to bGo; a template without its line or either
  // end is logged once and shows nothing.
  void OnShow() override;
  // While shown: the beam follows aGo and ends where it meets something.
  void FixedUpdate() override;
  void InitPool(const std::any&) {}

  // Template settings.
  eng::Ref<eng::LineRenderer> line;
  eng::Ref<eng::Transform> aGo;  // the beam's source, looking along it
  eng::Ref<eng::Transform> bGo;  // the beam's far end in the open

  bool isStart = false;  // shown

 private:
  bool reported_ = false;
};
