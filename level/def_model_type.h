// The root of the defence scene, reduced to what the ambient sound manager
// asks of it: the towers' anchor points, tower i at point i. The level
// subsystem's own DefModelType (ammo station, supply crates, the towers
// themselves) replaces this stand-in under the same name.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

class DefModelType : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Transform>> towerPoint;  // template
};
