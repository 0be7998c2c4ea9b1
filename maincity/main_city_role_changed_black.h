// Switches a role's display model between its normal and its dark look.
#pragma once

#include "engine/core/component.h"

class MainCityRoleChangedBlack : public eng::Component {
 public:
  void GotOWirte();
  void GotoBlack();
};
