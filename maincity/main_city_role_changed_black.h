// Switches a role's display model between its normal and its dark look.
// The colour is set on the shared materials themselves, so every model that
// uses one of them changes with it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
}

class MainCityRoleChangedBlack : public eng::Component {
 public:
  void GotOWirte();
  void GotoBlack();

  // Parts of the model the dark look hides.
  std::vector<eng::Ref<eng::Object>> hideGo;
  // Material resources whose colour turns black or white.
  std::vector<std::string> changedBlack;

 private:
  void Look(bool normal);
};
