// The small health bar that floats over a hurt enemy in screen coordinates.
// A hit resets it to the health before the hit in its rest colour, tweens
// the fill down to the health after it and fades the colour; 1.3 s after the
// last hit (or at once when its enemy is gone or inactive) it unbinds and
// hides, which frees it for the next enemy. EnemyHpManager lends the bars.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {
class Image;
class Object;
class RectTransform;
}  // namespace eng
class EnemyBase;

class MonsterHp : public eng::Component {
 public:
  // Seconds a bar stays after the last hit; its colour fade lasts as long.
  static constexpr float kShowSeconds = 1.3f;
  static constexpr float kFillSeconds = 0.3f;

  void Awake() override;
  void Update() override;

  void Init(EnemyBase& m_Enemy);
  // Rest colour and fill `a` at once.
  void Reast(float a);
  void EndColor();
  // The timer restarts, the fill tweens to `a`, the colour fades.
  void SetHp(float a);
  void EndHp();

  eng::Ref<eng::Object> enemyTarget;
  eng::Vector3 offset{0, 0, 0};
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<EnemyBase> enemy;
  eng::Ref<eng::Image> hp;   // template: the health fill
  eng::Ref<eng::Image> bg1;  // template
  eng::Ref<eng::Image> bg2;  // template
  eng::Color restColor = eng::Color::White();  // template
  eng::Color endColor = eng::Color::White();   // template
  float time = 0;

 private:
  // Over the enemy's point on the main camera's screen.
  void Place();
  void StopTweens();

  // Bound by Init until EndHp; the handles alone cannot tell a bar whose
  // enemy was destroyed from a free one.
  bool bound_ = false;
  eng::Tween fillTween_;
  eng::Tween colorTweens_[3];
};
