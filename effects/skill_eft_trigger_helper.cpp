#include "effects/skill_eft_trigger_helper.h"

// Component::isActiveAndEnabled is defined inline in the object header.
#include "engine/core/object.h"

void SkillEftTriggerHelper::OnTriggerEnter(eng::Collider& other) {
  // A handler that is disabled or on an inactive object hears nothing, as
  // the engine would not call it either.
  if (eng::Component* handler = LogicHandler.get(); handler && handler->isActiveAndEnabled()) {
    handler->OnTriggerEnter(other);
  }
}
