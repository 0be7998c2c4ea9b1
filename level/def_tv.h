// A decoration of the defence yard: its snow and points are set on the
// scene object and read by nothing.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
}

class DefTV : public eng::Component {
 public:
  eng::Ref<eng::Object> snow;
  std::vector<eng::Ref<eng::Object>> points;
};
