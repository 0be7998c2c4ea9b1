// The survival map picker: browse the maps, their lock state, best hours and
// score; pick a target time; start.
#pragma once

#include "engine/core/component.h"

class UIMainCity;

class SelectMapUI : public eng::Component {
 public:
  void Init(UIMainCity* view);
  void Open();
};
