// Moves its object (or `moved`) to one of a set of named poses (the children of `poses`)
// over `duration` seconds, along the shortest turn. The hub's camera and the
// bestiary book's cover are moved so: each state of their animators calls
// GoTo with its pose's name as it is entered, so that the triggers of the
// hub view choose where the camera goes and whether the book opens.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
}

class MainCityPoses : public eng::Component {
 public:
  void GoTo(const std::string& pose);

  eng::Ref<eng::Object> poses;
  // The object moved; none: this one.
  eng::Ref<eng::Object> moved;
  float duration = 0.8f;
  // The pose last asked for ("" before the first).
  std::string current;
};
