// A timed effect of the actor layer's characters: counts down from its
// length and says when it has run out. Nothing applies buffs yet.
#pragma once

#include <functional>

#include "app/data/game_enums.h"

class Buff {
 public:
  // Starts at once: the add callback hears it.
  Buff(BuffType type, float maxTime, std::function<void(Buff&)> cb);

  // Full length again; the add callback hears it.
  void Reset();
  // True from the tick at which the time has run out.
  bool Update(float tick);
  // Runs out: the next Update reports it.
  void Clear() { LeftTime = 0; }

  BuffType Type;
  float MaxTime;
  float LeftTime = 0;
  std::function<void(Buff&)> onAddCallback;
};
