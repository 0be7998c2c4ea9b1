// The hub scene's light and fog, set when the scene wakes: the ambient
// light and a linear fog; the hub view then picks the fog's colour among
// its own (UIMainCity::fogClolor).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class MainCityLook : public eng::Component {
 public:
  void Awake() override;

  eng::Color ambientLight{0.35f, 0.33f, 0.4f, 1};
  eng::Color fogColor{0.35f, 0.3f, 0.4f, 1};
  float fogStartDistance = 12;
  float fogEndDistance = 45;
};
