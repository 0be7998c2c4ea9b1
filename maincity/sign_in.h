// The daily sign-in: seven rewards, one a calendar day by the time server's
// date, claimed in order.
#pragma once

#include "engine/core/component.h"

class SignIn : public eng::Component {
 public:
  void Init();
  void IntoCity();
};
