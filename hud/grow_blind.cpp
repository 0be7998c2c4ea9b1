/*
 * Drives the blotches with two sequences, one that pops them in and one that fades, shrinks and
 * hides them. Both event handlers stop both sequences before starting their own, so the two do not
 * run together. The sequences set the timing while separate tweens move colour and scale.
 */
#include "hud/grow_blind.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void GrowBlind::addEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::OpenGrowBlind, this, &GrowBlind::eh_OpenGrowBlind);
  hub.AddListener(ev::CloseGrowBlindWait, this, &GrowBlind::eh_CloseGrowBlindWait);
}

void GrowBlind::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::OpenGrowBlind, this, &GrowBlind::eh_OpenGrowBlind);
  hub.RemoveListener(ev::CloseGrowBlindWait, this, &GrowBlind::eh_CloseGrowBlindWait);
}

void GrowBlind::eh_OpenGrowBlind() {
  StopSequence(popping_);
  StopSequence(closing_);
  for (const eng::Ref<eng::Image>& image : images) {
    if (!image) continue;
    // Stopping a sequence does not stop tweens it already started. The colour tween belongs to the
    // image and the scale tween to its transform, so both are killed; a surviving fade would pull
    // the colour back to colorEnd.
    eng::tween::Kill(*image);
    eng::tween::Kill(image->transform());
    image->object().SetActive(true);
    image->color = colorStart;
  }
  popping_ = StartSequence(PopIn());
}

// PopIn asks for three indexes; one with no image is skipped.
void GrowBlind::Pop(std::size_t index) {
  if (index >= images.size() || !images[index]) return;
  eng::tween::Scale(images[index]->transform(), 1.0f, kPopTime).SetEase(eng::Ease::OutElastic);
}

eng::Sequence GrowBlind::PopIn() {
  // The engine's range leaves out its end: 0 or 1.
  const bool reversed = engine().random().Range(0, 2) == 1;
  // Gives 0, 1, 2 or 2, 1, 0, so the middle blotch is second either way. The pops start at 0, 0.1
  // and 0.15 s.
  const std::size_t order[3] = {reversed ? 2u : 0u, 1u, reversed ? 0u : 2u};
  Pop(order[0]);
  co_await eng::Seconds(0.1f);
  Pop(order[1]);
  co_await eng::Seconds(0.05f);
  Pop(order[2]);
}

void GrowBlind::eh_CloseGrowBlindWait() {
  StopSequence(popping_);
  StopSequence(closing_);
  closing_ = StartSequence(FadeOut());
}

eng::Sequence GrowBlind::FadeOut() {
  for (const eng::Ref<eng::Image>& image : images) {
    eng::Image* blotch = image.get();
    if (!blotch) continue;
    eng::tween::Kill(*blotch);
    eng::tween::To<eng::Color>(*blotch, [blotch] { return blotch->color; },
                               [blotch](eng::Color c) { blotch->color = c; }, colorEnd, kFadeTime);
  }
  // Waits as long as the colour tween lasts, so the shrink follows the fade; the blotches are
  // hidden about 0.6 s after the start.
  co_await eng::Seconds(kFadeTime);
  for (const eng::Ref<eng::Image>& image : images) {
    if (image) eng::tween::Scale(image->transform(), 0.0f, kShrinkTime);
  }
  co_await eng::Seconds(kShrinkTime);
  for (const eng::Ref<eng::Image>& image : images) {
    if (image) image->object().SetActive(false);
  }
}
