// Lets a child collider of a skill effect report its touches to the
// component that holds the effect's logic, as if that component's own
// trigger had been touched.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

class SkillEftTriggerHelper : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider& other) override;

  eng::Ref<eng::Component> LogicHandler;
};
