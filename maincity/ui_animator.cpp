#include "maincity/ui_animator.h"

#include "engine/animation/tween_animation.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace {

void ShowAll(const std::vector<eng::Ref<eng::Object>>& objects, bool shown) {
  for (const eng::Ref<eng::Object>& go : objects)
    if (go) go->SetActive(shown);
}

}  // namespace

void UIAnimator::PlayFoward() {
  ShowAll(uiGo, false);
  for (const eng::Ref<eng::TweenAnimation>& tween : UIList)
    if (tween) tween->PlayForward();
}

void UIAnimator::ShowNow() {
  for (const eng::Ref<eng::TweenAnimation>& tween : UIList)
    if (tween && !tween->isPlaying()) tween->GoToEnd();
}

void UIAnimator::PlayBack() {
  for (const eng::Ref<eng::TweenAnimation>& tween : UIList)
    if (tween) tween->PlayBackwards();
  if (isOpenObject) StartSequence(ShowObjectsLater());
}

// Not cancelled by a later PlayFoward: the objects come back 1 s after the
// panel went out even when it came in again meanwhile.
eng::Sequence UIAnimator::ShowObjectsLater() {
  co_await eng::Seconds(kShowDelay);
  ShowAll(uiGo, true);
}
