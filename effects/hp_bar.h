// A floating health bar. Until the effects subsystem draws them, a bar only
// keeps what it would show: whom it follows, its offset, whether it is
// shown and its fill.
#pragma once

#include "app/data/game_enums.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/base/ref.h"

class HpBar : public eng::Component {
 public:
  void Show();
  void Hide();
  // At once to `fraction`, in the rest colours.
  void Reast(float fraction) { fill = fraction; }
  // Where the fill is going (drawn bars tween there).
  void SetHp(float fraction) { fill = fraction; }

  HpBarType kind = HpBarType::Enemy;
  eng::Ref<eng::Transform> owner;
  eng::Vector3 offset{0, 0, 0};
  float fill = 1;
};
