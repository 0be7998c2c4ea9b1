// The main city's settings: quality, sound, music, frame-rate lock, language,
// pages; owns the hub's music and ambience.
#pragma once

#include "engine/core/component.h"

class Options : public eng::Component {
 public:
  void Init();
  void OpenSet();
};
