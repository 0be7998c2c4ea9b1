// The boss challenge picker: one card per boss level; the chosen card starts
// its level.
#pragma once

#include "engine/core/component.h"

class UIMainCity;

class SelectChallenge : public eng::Component {
 public:
  void Init(UIMainCity* view);
  void Open();
};
