// The graphics presets of a scene: the detailed and the simple sets of scene
// details, the camera's far plane and the scene materials, per stored
// "SetQuality" (0 low, 1 middle, 2 high).
#pragma once

#include "engine/core/component.h"

class Quality : public eng::Component {
 public:
  void UpdateLevelQuality() {}
  void UpdateMainCityQuality() {}
};
