// The hub's short interface sounds, addressed by their index (0 to 36), on four
// sources used in turn; silent until StartSound.
#pragma once

#include "engine/core/component.h"

class MainCitySound : public eng::Component {
 public:
  void Init();
  void StartSound();
  void PlaySound(int index);
};
