#include "engine/ui/canvas_group.h"

#include <typeinfo>

#include "engine/core/object.h"

namespace eng {

bool GroupsAllowInteraction(const Object& object) {
  // Controls ask every frame for their tint: walk the components without
  // collecting them, and tell a group by its exact type (the class is
  // final), which costs far less than a cast on every component up the way.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->object().components()) {
      const Component& component = *c;
      if (typeid(component) != typeid(CanvasGroup)) continue;
      const auto* g = static_cast<const CanvasGroup*>(c.get());
      if (!g->isActiveAndEnabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace eng
