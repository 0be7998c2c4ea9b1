// The main-city hub view, one per main-city scene, made from the template
// "Textures\UI\Prefabs\UIMainCityX" (its object tagged "T_UIMainCity"). The
// application root calls Init once per entry to the main city, right after
// the view is made; the main-city subsystem lays the hub out there. Until it
// lands the view only counts its initialisations.
#pragma once

#include "engine/core/component.h"

class UIMainCity : public eng::Component {
 public:
  void Init();

  int initCount() const { return initCount_; }

 private:
  int initCount_ = 0;
};
