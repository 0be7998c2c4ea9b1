/*
 * Spaces five camera places along a line and returns the earliest with an open view, so the order
 * of the array is the order of preference.
 */
#include "effects/follow_checkpoints.h"

#include "engine/core/engine.h"
#include "engine/core/tags_layers.h"
#include "engine/physics/physics_world.h"

namespace follow {

CheckPoints Make(const eng::Vector3& stand, const eng::Vector3& above) {
  return {stand, eng::Lerp(stand, above, 0.25f), eng::Lerp(stand, above, 0.5f), eng::Lerp(stand, above, 0.75f),
          above};
}

std::optional<eng::Vector3> FirstClear(const CheckPoints& points, const eng::Vector3& target, float rayLength,
                                       std::string_view maskLayer) {
  const int layer = eng::Engine::Current().tagsAndLayers().NameToLayer(maskLayer);
  // A negative layer must not reach the shift below, whose result would be undefined.
  if (layer < 0) return points[0];
  for (const eng::Vector3& p : points) {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(p, target - p, rayLength, 1 << layer, hit)) return p;
  }
  return std::nullopt;
}

}  // namespace follow
