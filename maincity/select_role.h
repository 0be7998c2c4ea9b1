// The role picker: browse, choose, try by video, buy with gems; the condition-
// unlock table runs at every hub start.
#pragma once

#include "engine/core/component.h"

namespace eng {
class Object;
}

class SelectRole : public eng::Component {
 public:
  void InitUnlockRole();
  void Init(eng::Object* shownModel);
  void Open();
  void Ready();
  void UpdateRoleList();
};
