#include "maincity/show_image.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"

void ShowImage::UpdateUI(int value) {
  index = 0;
  time = 0;
  isStart = false;
  for (const auto& o : objs)
    if (o) o->SetActive(false);
  // A hidden bar cannot run a sequence: it is set at once and, animated,
  // lights up once it is shown and its steps run.
  if (!object().activeInHierarchy()) {
    Begin(value);
    return;
  }
  StartSequence(Light(value));
}

eng::Sequence ShowImage::Light(int value) {
  co_await eng::EndOfFrame();
  Begin(value);
}

void ShowImage::Begin(int value) {
  const int count = static_cast<int>(objs.size());
  const int share = count == 0 ? 0 : number / count;
  max = share <= 0 ? 0 : std::clamp(value / share, 0, count);
  if (isAnimator) {
    isStart = max > 0;
    return;
  }
  for (int i = 0; i < max; ++i)
    if (objs[static_cast<std::size_t>(i)]) objs[static_cast<std::size_t>(i)]->SetActive(true);
}

void ShowImage::FixedUpdate() {
  if (!isStart) return;
  time += eng::Time::deltaTime();
  if (time < kStepTime) return;
  if (index < static_cast<int>(objs.size()) && objs[static_cast<std::size_t>(index)])
    objs[static_cast<std::size_t>(index)]->SetActive(true);
  time = 0;
  ++index;
  if (index >= max) isStart = false;
}
