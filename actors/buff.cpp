/*
 * Counts a timed effect down by the ticks given to it and reports when no time is left.
 */
#include "actors/buff.h"

#include <utility>

Buff::Buff(BuffType type, float maxTime, std::function<void(Buff&)> cb)
    : Type(type), MaxTime(maxTime), onAddCallback(std::move(cb)) {
  Reset();
}

void Buff::Reset() {
  LeftTime = MaxTime;
  if (onAddCallback) onAddCallback(*this);
}

bool Buff::Update(float tick) {
  LeftTime -= tick;
  return LeftTime <= 0;
}
