// Coin drop spots of the actor layer: one per child object of this one.
// GetNearestCoinDropPoints hands out the spots nearest a place, each at most
// once. Nothing calls it yet.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

// A spot and its squared distance from the last place asked about; ordered
// by distance, nearer first.
struct CmpPos {
  eng::Vector3 Point{0, 0, 0};
  float Distance = 0;
  bool operator<(const CmpPos& other) const { return Distance < other.Distance; }
};

class CoinDropPointsMgr : public eng::Component {
 public:
  // The last manager that woke and still exists.
  static eng::Ref<CoinDropPointsMgr> Me;

  void Awake() override;
  // The `count` spots nearest `position`, nearest first, each taken out of
  // `points`. Asked for more than are left, it gives what is left (logged).
  std::vector<eng::Vector3> GetNearestCoinDropPoints(const eng::Vector3& position, int count);

  std::vector<CmpPos> points;
};
