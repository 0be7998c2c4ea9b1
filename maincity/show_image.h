// A bar of images that lights a share of them: the weapon card's level pips
// and the bestiary's bars. UpdateUI (v) lights v / (number / image count)
// images in integer division, at the end of the frame, at once or, with
// isAnimator, one every 0.03 s of physics steps. It never lights more images
// than it has; a bar without images, or whose share is 0, lights none.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace eng {
class Object;
}

class ShowImage : public eng::Component {
 public:
  static constexpr float kStepTime = 0.03f;

  void UpdateUI(int value);
  void FixedUpdate() override;

  // Template.
  std::vector<eng::Ref<eng::Object>> objs;
  int number = 0;  // the value of a full bar
  bool isAnimator = false;

  // Run state.
  float time = 0;
  bool isStart = false;
  int max = 0;
  int index = 0;

 private:
  eng::Sequence Light(int value);
  void Begin(int value);
};
