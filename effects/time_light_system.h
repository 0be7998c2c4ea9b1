// The fight scene's lighting, as far as the player role's death and revive
// need it: the ambient sky colour turns to a death colour and back. A
// stand-in: the effects subsystem's own lighting system (day and night,
// weather) replaces this class without touching its callers.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

class TimeLightSystem : public eng::Component {
 public:
  // The scene's system: the one that woke last; empty once it is destroyed.
  static eng::Ref<TimeLightSystem> s_Singleton;

  // The scene's system, or nullptr. A scene without one is logged once, at
  // the first ask, and again only after a system has come and gone.
  static TimeLightSystem* Find();

  void Awake() override;

  // Remembers the ambient colour and tweens it to deadColor in 0.2 s. While
  // death is already shown the remembered colour stays the living one.
  void DeadRed();
  // Tweens the ambient colour back to the remembered one in 0.2 s; the death
  // mark clears when the tween ends. Nothing without an earlier DeadRed.
  void Revive();

  bool IsDeadRed() const { return isDeadRed_; }

  eng::Color deadColor{0.45f, 0.05f, 0.05f, 1};  // template

 private:
  void TweenAmbient(const eng::Color& to);
  void OnRevived() { isDeadRed_ = false; }

  static bool s_reportedMissing;

  eng::Color livingColor_{};
  bool hasLivingColor_ = false;
  bool isDeadRed_ = false;
  eng::Tween tween_;
};
