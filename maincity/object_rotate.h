// The slow spin of a showcase (-15 degrees a second about its own up axis while
// on) and its 0.5 s turn back to the angle it had when made.
#pragma once

#include "engine/core/component.h"

class ObjectRotate : public eng::Component {
 public:
  void OpenRotate();
  void CloseRotate();
  void RestStartAngle();
};
