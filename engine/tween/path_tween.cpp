/*
 * Moves a transform along a polyline at a speed set only by the ease, however unevenly the points
 * are spaced. Begin reads the start position, builds the polyline and adds up the distance to each
 * of its points. Apply turns eased progress into a distance, and PointAt finds the place there.
 * Apply reads what Begin filled in, so Begin has to run first.
 */
#include "engine/tween/path_tween.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/tween/tween_values.h"

namespace eng::tween {
namespace {

// Points sampled per curve segment: enough that the even speed along the
// sampled polyline is even along the curve to the eye.
constexpr int kCurveSamples = 16;

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

class PathTween final : public detail::TweenBase {
 public:
  PathTween(Transform& transform, std::vector<Vector3> points, PathType type, bool local)
      : transform_(transform), waypoints_(std::move(points)), type_(type), local_(local) {}

 protected:
  void Begin() override {
    std::vector<Vector3> corners;
    corners.reserve(waypoints_.size() + 1);
    // Read in the same space Apply writes to; mixing world and local would make the object jump at
    // the start.
    corners.push_back(local_ ? transform_.localPosition() : transform_.position());
    corners.insert(corners.end(), waypoints_.begin(), waypoints_.end());
    // With only two corners the curve would be a straight line anyway, so the plain polyline
    // serves.
    if (type_ == PathType::CatmullRom && corners.size() > 2) {
      const std::size_t n = corners.size();
      // Phantom ends continue the first and last segments straight on.
      auto at = [&](std::ptrdiff_t i) -> Vector3 {
        if (i < 0) return 2.0f * corners[0] - corners[1];
        if (static_cast<std::size_t>(i) >= n) return 2.0f * corners[n - 1] - corners[n - 2];
        return corners[static_cast<std::size_t>(i)];
      };
      points_.reserve((n - 1) * kCurveSamples + 1);
      for (std::size_t s = 0; s + 1 < n; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        // Stops short of the segment's end, which is the next segment's first sample; the last
        // corner is added after the loops. Three corners give 2 * 16 + 1 = 33 points.
        for (int k = 0; k < kCurveSamples; ++k) {
          points_.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(k) / kCurveSamples));
        }
      }
      points_.push_back(corners.back());
    } else {
      points_ = std::move(corners);
    }
    lengths_.resize(points_.size());
    // The start position is always in points_, so element 0 exists even when no waypoints were
    // given.
    lengths_[0] = 0;
    for (std::size_t i = 1; i < points_.size(); ++i) lengths_[i] = lengths_[i - 1] + Distance(points_[i - 1], points_[i]);
  }

  void Apply(float eased, float) override {
    Vector3 p = eased >= 1 ? points_.back() : PointAt(std::clamp(eased, 0.0f, 1.0f) * lengths_.back());
    if (local_) {
      transform_.SetLocalPosition(p);
    } else {
      transform_.SetPosition(p);
    }
  }

 private:
  // Finds the first point farther along than `distance` and blends from the one before it. With
  // lengths 0, 3, 7 and distance 5, i is 2 and t is (5 - 3) / 4 = 0.5. Repeated points share a
  // length and are stepped over.
  Vector3 PointAt(float distance) const {
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    if (it == lengths_.end()) return points_.back();
    const auto i = static_cast<std::size_t>(it - lengths_.begin());
    if (i == 0) return points_.front();
    const float span = lengths_[i] - lengths_[i - 1];
    const float t = span > 0 ? (distance - lengths_[i - 1]) / span : 1.0f;
    return LerpUnclamped(points_[i - 1], points_[i], t);
  }

  Transform& transform_;
  std::vector<Vector3> waypoints_;
  PathType type_;
  bool local_;
  // Runs parallel to lengths_, which never decreases; the binary search in PointAt relies on both.
  std::vector<Vector3> points_;
  std::vector<float> lengths_;  // distance along the path at each point
};

}  // namespace

// An empty list only warns: the tween is still added and holds the object at its start position.
Tween Path(Transform& transform, std::vector<Vector3> points, float duration, PathType type, bool local) {
  if (points.empty()) {
    Log::Warning("tween::Path on \"" + transform.object().name() + "\": no points; the object stays where it is");
  }
  auto tween = std::make_unique<PathTween>(transform, std::move(points), type, local);
  tween->duration = duration;
  tween->SetTarget(transform);
  return transform.engine().Module<TweenModule>().Add(std::move(tween));
}

}  // namespace eng::tween
