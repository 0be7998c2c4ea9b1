// The blinding overlay: blotches that appear on every tick of the blinding
// debuff and fade when it ends. A tick restarts the pop-in; the fade-out
// always ends with every blotch hidden, and a tick during the fade-out
// brings the blotches back instead.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/ui/image.h"
#include "hud/base_ui.h"

class GrowBlind : public BaseUI {
 public:
  static constexpr float kPopTime = 0.5f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kShrinkTime = 0.1f;

  void eh_OpenGrowBlind();
  void eh_CloseGrowBlindWait();

  std::vector<eng::Ref<eng::Image>> images;
  eng::Color colorStart{1, 1, 1, 1};
  eng::Color colorEnd{1, 1, 1, 0};

 protected:
  void addEventListener() override;
  void removeEventListener() override;

 private:
  eng::Sequence PopIn();
  eng::Sequence FadeOut();
  void Pop(std::size_t index);

  eng::SequenceHandle popping_{};
  eng::SequenceHandle closing_{};
};
