// The beam of a defence tower. Open draws it from the tower to its target,
// moves the start flash to the tower, and scrolls the beam's texture once
// per cycle of `time` seconds, `times` cycles, before the beam hides itself.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/render/line_renderer.h"

namespace eng {
class Material;
class Object;
class Transform;
}  // namespace eng

class TowerEffect : public eng::Component {
 public:
  void Awake() override;

  // A second Open while a beam still scrolls starts the beam afresh: the
  // earlier one would otherwise hide the new beam when its cycles end.
  void Open(const eng::Transform& pos1, const eng::Transform& pos2);

  // --- Template.
  eng::Ref<eng::LineRenderer> line;
  float offsetY = 0;
  float time = 0.1f;
  int times = 1;
  float y = 0;
  eng::Ref<eng::Object> effect2;

  // The beam's own material, taken on wake; it lives as long as `line`.
  eng::Material* mat = nullptr;

 private:
  eng::Sequence Scroll();
  void SetOffset(float v);
};
