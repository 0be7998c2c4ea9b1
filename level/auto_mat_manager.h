// The vending-machine placer, reduced to what the ambient sound manager
// asks of it: where the machines stand. The level subsystem's own
// AutoMatManager (choosing the spots, the machines' lights, the buy button)
// replaces this stand-in under the same name.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

class AutoMatManager : public eng::Component {
 public:
  // The machines placed, in placement order.
  const std::vector<eng::Ref<eng::Transform>>& GetAutoMats() const { return autoMats; }

  std::vector<eng::Ref<eng::Transform>> autoMats;  // template
};
