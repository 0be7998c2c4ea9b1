// A widget's lock: counts down in game time and says when it ran out, and
// shows what is left as the fill of an image (a shrinking fill).
#pragma once

#include <algorithm>

#include "engine/base/ref.h"
#include "engine/ui/image.h"

struct CoolDown {
  float total = 0;
  float remaining = 0;

  void Start(float seconds) {
    total = std::max(seconds, 0.0f);
    remaining = total;
  }
  void Clear() { remaining = 0; }
  bool running() const { return remaining > 0; }
  float fraction() const { return total > 0 ? remaining / total : 0.0f; }
  // True in the call in which the lock runs out.
  bool Tick(float dt) {
    if (remaining <= 0) return false;
    remaining -= dt;
    if (remaining > 0) return false;
    remaining = 0;
    return true;
  }
  void Show(const eng::Ref<eng::Image>& fill) const {
    if (fill) fill->SetFillAmount(fraction());
  }
};
