#include "effects/time_light_system.h"

#include "engine/base/log.h"
#include "engine/render/render_module.h"
#include "engine/tween/tweens.h"

namespace {

constexpr float kFadeSeconds = 0.2f;

}  // namespace

eng::Ref<TimeLightSystem> TimeLightSystem::s_Singleton;
bool TimeLightSystem::s_reportedMissing = false;

TimeLightSystem* TimeLightSystem::Find() {
  if (TimeLightSystem* found = s_Singleton.get()) return found;
  if (!s_reportedMissing) {
    eng::Log::Error("TimeLightSystem: the scene has no lighting system; the death tint is not shown");
    s_reportedMissing = true;
  }
  return nullptr;
}

void TimeLightSystem::Awake() {
  s_Singleton = this;
  s_reportedMissing = false;
}

void TimeLightSystem::DeadRed() {
  // A second death before the revive (the last of a team going down) must
  // not make the red the colour to come back to.
  if (!isDeadRed_) {
    livingColor_ = eng::Render().settings().ambientLight;
    hasLivingColor_ = true;
  }
  isDeadRed_ = true;
  TweenAmbient(deadColor);
}

void TimeLightSystem::Revive() {
  if (!hasLivingColor_) return;
  TweenAmbient(livingColor_);
  tween_.OnComplete(eng::Delegate<void()>::Bind(this, &TimeLightSystem::OnRevived));
}

void TimeLightSystem::TweenAmbient(const eng::Color& to) {
  tween_.Kill();
  tween_ = eng::tween::To<eng::Color>(
      *this, [] { return eng::Render().settings().ambientLight; },
      [](eng::Color c) { eng::Render().settings().ambientLight = c; }, to, kFadeSeconds);
}
