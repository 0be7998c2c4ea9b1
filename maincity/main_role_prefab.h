// The role showcase: every role's display model on the role stand, owned roles
// first, one shown.
#pragma once

#include "engine/core/component.h"

namespace eng {
class Object;
}

class MainRolePrefab : public eng::Component {
 public:
  // Returns the shown model (the current role's).
  eng::Object* Init();
};
