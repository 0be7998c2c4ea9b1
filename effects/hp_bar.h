// A floating health bar of the actor layer: it follows its owner over the
// main camera's screen point above it, shows the owner's health as the fill
// of `hp` and fades to `endColor` when asked. HpManager lends the bars, one
// pool per HpBarType; a bar is free while its object is inactive, so hiding
// it returns it.
#pragma once

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {
class Image;
class Object;
class RectTransform;
class Text;
class Transform;
}  // namespace eng
class KvCharacter;

class HpBar : public eng::Component {
 public:
  static constexpr float kFillSeconds = 0.3f;
  static constexpr float kEndColorSeconds = 1.3f;

  void Awake() override;
  void Update() override;

  // Follows `owner` at (0, its controller's height, 0) + its HpOffset.
  void Init(KvCharacter& owner);
  // Follows the object of `target` at `offset` above it (its character,
  // when it has one, becomes the owner).
  void Init(eng::Transform& target, const eng::Vector3& offset);

  void Show();
  void Hide();
  // The rest colours and the fill at `a` at once.
  void Reast(float a);
  // Tweens the fill to `a`; with no main camera the tween is skipped and the
  // fill stays (`fill` still tells where it is going).
  void SetHp(float a);
  void SetHpValue(int num);
  // Fades the fill and backgrounds to `endColor`.
  void showEndColor();
  void endHp() {}

  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::Object> ownerGo;
  eng::Vector3 offset{0, 0, 0};
  eng::Ref<KvCharacter> owner;
  eng::Ref<eng::Image> hp;      // template: the fill
  eng::Ref<eng::Image> bg1;     // template
  eng::Ref<eng::Image> bg2;     // template
  eng::Color restColor = eng::Color::White();  // template
  eng::Color endColor = eng::Color::White();   // template
  eng::Ref<eng::Text> hpText;   // template

  HpBarType kind = HpBarType::Enemy;
  // Where the fill is going: the last Reast or SetHp.
  float fill = 1;

 private:
  void StopTweens();

  // Bound by Init; a bound bar whose owner is gone hides itself, so that it
  // goes back to its pool instead of hanging where the owner died.
  bool bound_ = false;
  eng::Tween fillTween_;
  eng::Tween colorTweens_[3];
};
