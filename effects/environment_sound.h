// Looped fire ambience at the fire anchors placed in a level (and in the
// main city): Init hangs a small, middle or large fire sound on each anchor.
#pragma once

#include <vector>

#include "effects/ambient_sound_copies.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
}

class EnvironmentSound : public eng::Component {
 public:
  void Init();

  // --- Template: the anchors of each size of fire.
  std::vector<eng::Ref<eng::Object>> smallFire;
  std::vector<eng::Ref<eng::Object>> middleFire;
  std::vector<eng::Ref<eng::Object>> largeFire;

 private:
  AmbientSoundCopies copies_{"EnvironmentSound"};
};
