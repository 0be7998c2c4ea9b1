#include "engine/ui/canvas_group.h"

#include "engine/core/object.h"

namespace eng {

bool GroupsAllowInteraction(const Object& object) {
  // Controls ask every frame for their tint: walk the components without
  // collecting them.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->object().components()) {
      const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace eng
