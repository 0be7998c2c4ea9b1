// The film mission picker: every story mission as a scrolling column, opened on
// the newest one reached.
#pragma once

#include "engine/core/component.h"

class UIMainCity;

class SelectFilm : public eng::Component {
 public:
  void Init(UIMainCity* view);
  void Open();
  void Exit();
};
