/*
 * Serves the spawn positions in rotation, one a call; since the index is public, it is checked
 * against the list before use.
 */
#include "level/enemy_born_point.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/object.h"

eng::Object* EnemyBormPoint::NextPoint() {
  if (ponits.empty()) {
    eng::Log::Error("EnemyBormPoint on \"" + object().name() + "\": no spawn positions set");
    return nullptr;
  }
  // An index changed from outside may lie beyond the list: start again.
  if (bormIndex < 0 || bormIndex >= static_cast<int>(ponits.size())) bormIndex = 0;
  eng::Object* point = ponits[static_cast<std::size_t>(bormIndex)].get();
  // With three positions the index runs 0, 1, 2, 0. It moves before the null check, so a destroyed
  // position costs one call.
  bormIndex = (bormIndex + 1) % static_cast<int>(ponits.size());
  if (!point) {
    eng::Log::Error("EnemyBormPoint on \"" + object().name() + "\": a spawn position is gone");
  }
  return point;
}
