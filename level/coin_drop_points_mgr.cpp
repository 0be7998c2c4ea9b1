/*
 * Collects the positions of its child objects as coin spots and hands them out nearest first,
 * using each one up.
 */
#include "level/coin_drop_points_mgr.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

eng::Ref<CoinDropPointsMgr> CoinDropPointsMgr::Me;

void CoinDropPointsMgr::Awake() {
  Me = this;
  points.clear();
  // Positions are copied once on waking, so children moved or added later are not noticed.
  for (int i = 0; i < transform().childCount(); ++i) points.push_back({transform().GetChild(i).position(), 0});
}

std::vector<eng::Vector3> CoinDropPointsMgr::GetNearestCoinDropPoints(const eng::Vector3& position, int count) {
  for (CmpPos& p : points) {
    const eng::Vector3 d = p.Point - position;
    // The squared distance sorts the same as the true one and saves the root: an offset of (3, 4,
    // 0) gives 25.
    p.Distance = d.x * d.x + d.y * d.y + d.z * d.z;
  }
  std::stable_sort(points.begin(), points.end());
  if (count > static_cast<int>(points.size())) {
    eng::Log::Error("CoinDropPointsMgr: " + std::to_string(count) + " drop points asked for, " +
                    std::to_string(points.size()) + " left");
    count = static_cast<int>(points.size());
  }
  std::vector<eng::Vector3> nearest;
  for (int i = 0; i < count; ++i) nearest.push_back(points[static_cast<std::size_t>(i)].Point);
  // With five spots, a request for three leaves two. A negative count is raised to zero here,
  // since it would otherwise move the end before the beginning.
  points.erase(points.begin(), points.begin() + std::max(count, 0));
  return nearest;
}
