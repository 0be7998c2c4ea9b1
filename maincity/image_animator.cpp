#include "maincity/image_animator.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

void ImageAnimator::ChangeValue(float target) {
  if (!image) return;
  eng::Image* bar = image.get();
  // A new value takes over from a bar still on its way to the last one.
  eng::tween::Kill(*bar);
  eng::tween::To<float>(
      *bar, [bar] { return bar->fillAmount; }, [bar](float v) { bar->SetFillAmount(v); }, target, kDuration);
}
