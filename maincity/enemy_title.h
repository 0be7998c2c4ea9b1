// The bestiary: every monster, its model on a turning stand, kills, deaths and
// level bars.
#pragma once

#include "engine/core/component.h"

class UIMainCity;

class EnemyTitle : public eng::Component {
 public:
  void Init(UIMainCity* view);
  void Open();
  void Close();
  void InitText();
};
