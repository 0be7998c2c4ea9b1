// The defence map panel: best wave, lock state, start the defence map.
#pragma once

#include "engine/core/component.h"

class UIMainCity;

class SelectDefMap : public eng::Component {
 public:
  void Init(UIMainCity* view);
  void Open();
};
