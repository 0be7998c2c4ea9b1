// A random one of a list of points set on the scene object.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

class FollowPoints : public eng::Component {
 public:
  // Points[a whole number drawn from 0 to length - 1]; nullptr, logged,
  // when the list is empty.
  eng::Transform* GetPoint();

  std::vector<eng::Ref<eng::Transform>> Points;  // template
};
