// The statistics panel: the player's lifetime counters, one row each; can save
// a picture of itself.
#pragma once

#include "engine/core/component.h"

class UIMainCity;

class Title : public eng::Component {
 public:
  void Init(UIMainCity* view);
  void Open();
  void UpdateInfo();
};
