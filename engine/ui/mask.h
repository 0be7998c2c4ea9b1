// Clips the widgets below its object to its rectangle, for drawing and for
// hits alike. The object's own graphic shows unless showMaskGraphic is off
// (it still takes hits). A rotated mask clips to its rectangle's bounds on
// the screen.
#pragma once

#include "engine/core/component.h"

namespace eng {

class Mask final : public Component {
 public:
  bool showMaskGraphic = true;
  void Awake() override;
};

}  // namespace eng
