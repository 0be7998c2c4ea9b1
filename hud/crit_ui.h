// A critical-hit marker: a world-space word made from the language's
// template, parented to the enemy it marks. Its manager parks it again.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Transform;
}

class CritUI : public eng::Component {
 public:
  // Becomes a child of `parent` at `localPosition`, uniformly scaled, shown.
  void Init(const eng::Ref<eng::Transform>& parent, const eng::Vector3& localPosition, float scale);
  // Detached from its enemy, hidden, scale back to 1: free again.
  void Recly();
  // Faces the view, so the word reads from any side of the enemy.
  void LateUpdate() override;

  // The enemy's transform it follows; empty once parked.
  eng::Ref<eng::Transform> parent;
  // Scaled game time when it was shown.
  float shownAt = 0;
};
