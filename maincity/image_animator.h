// One stat bar of the role picker: a filled image whose fill amount eases to
// each new value in half a second.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Image;
}

class ImageAnimator : public eng::Component {
 public:
  static constexpr float kDuration = 0.5f;

  // The image limits the fill to 0..1; a value that is not a number is
  // refused there too.
  void ChangeValue(float target);

  eng::Ref<eng::Image> image;
};
