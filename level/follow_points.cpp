/*
 * Picks one of the set points at random, with equal use of the whole list.
 */
#include "level/follow_points.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

eng::Transform* FollowPoints::GetPoint() {
  if (Points.empty()) {
    eng::Log::Error("FollowPoints on \"" + object().name() + "\": no points set");
    return nullptr;
  }
  // The upper end is left out: three points give index 0, 1 or 2.
  const int index = engine().random().Range(0, static_cast<int>(Points.size()));
  return Points[static_cast<std::size_t>(index)].get();
}
