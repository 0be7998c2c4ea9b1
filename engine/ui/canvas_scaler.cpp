#include "engine/ui/canvas_scaler.h"

#include <cmath>

namespace eng {

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
    return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1.0f;
  }
  // A reference or screen that is not positive has no ratio; keep 1 rather
  // than let a NaN into every widget's position.
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
  const float match = Clamp01(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace eng
