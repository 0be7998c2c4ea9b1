#include "engine/render/trail_renderer.h"

#include "engine/core/transform.h"

namespace eng {

void TrailRenderer::Advance(float now) {
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
  if (!emitting) return;
  const Vector3 here = transform().position();
  // The newest point follows the object until it has moved far enough to
  // leave a point behind, so the trail never lags a frame behind its head.
  if (points_.size() >= 2 && Distance(points_[points_.size() - 2].position, here) < minVertexDistance) {
    points_.back() = {here, now};
    return;
  }
  points_.push_back({here, now});
}

}  // namespace eng
