// A group of widgets: the object and everything below it. Alpha multiplies
// the alpha of every widget inside; with interactable off the controls
// inside ignore input; with blocksRaycasts off nothing inside is a hit
// target, so pointers reach what lies below. Groups nest (alphas multiply,
// either switch off wins) unless ignoreParentGroups is set.
#pragma once

#include "engine/core/component.h"

namespace eng {

class Object;

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Whether the enabled groups from `object` upward allow interaction.
bool GroupsAllowInteraction(const Object& object);

}  // namespace eng
