// Sets the scale factor of the canvas on its object. With ScaleWithScreenSize
// the layout is made for the reference resolution (the HUD's 1334 x 750) and
// scaled to the screen: by the width's ratio at a match of 0, by the
// height's at 1, and between the two in the logarithm's sense (so a screen
// twice as wide and half as high keeps a factor of 1 at 0.5).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1334, 750};
  float matchWidthOrHeight = 0;  // 0: width, 1: height
  float scaleFactor = 1;         // ConstantPixelSize

  // The factor for a screen of this size in pixels.
  float ComputeScaleFactor(const Vector2& screen) const;
};

}  // namespace eng
