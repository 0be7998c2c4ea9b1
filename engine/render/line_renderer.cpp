/*
 * Bounds-checked access to a line's points: a negative count becomes zero, a write outside the
 * list is logged and dropped, and a read outside it quietly gives the zero vector.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {

// Shrinking drops points from the end; the remaining ones keep their values.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer::SetPosition: index " + std::to_string(index) + " is outside the " +
               std::to_string(positionCount()) + " positions");
    return;
  }
  positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return vec3::zero;
  return positions[static_cast<std::size_t>(index)];
}

}  // namespace eng
