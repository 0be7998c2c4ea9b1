// The rewarded-video TV: a video for 1000 gold or 100 gold declined, ten views
// a day, a 60 s cool-down on the TV.
#pragma once

#include "engine/core/component.h"

class LookAd : public eng::Component {
 public:
  void Init();
  void Open();
  void CloseTV2();
  void OpenTV2();
};
