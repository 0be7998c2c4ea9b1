// The gold drops of the actor layer. The launcher initialises it fifth of its
// singletons; its listener of the fight's start does nothing by design. A
// drop lays one coin from the pool "Gold" and books a random amount of gold;
// picking up flies every coin on the ground to the local role and shows the
// amount booked since the last pick-up. Only the dormant actor layer calls
// the drops; the level subsystem's own drops replace them.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "foundation/kv_singleton.h"

namespace eng {
class Object;
}
struct MonsterArgs;

class DropMgr : public KvSingleton<DropMgr> {
 public:
  static constexpr float kDropDelay = 0.5f;
  static constexpr float kFlyDelay = 1.5f;
  static constexpr float kFlyTime = 1.5f;

  // Listens to "OnFightingSceneLoadOver", once however often it runs.
  void Init() override;

  // After 0.5 s: MinGold to MaxGold of the row (both included) booked and
  // one coin laid at `position`.
  void EnemyDropEx(const eng::Vector3& position, const MonsterArgs& args);
  // After 1.5 s every coin flies to the local role; 1.5 s later the coins go
  // back to their pool and "ShowMessage2_0o" shows "+" and the running total.
  void PickupGold();

  // The coins lying on the ground, oldest first.
  std::vector<eng::Ref<eng::Object>> goldList;
  // Gold booked so far: the running total.
  int totalGold = 0;

 private:
  void eh_fightingSceneLoadOver();
  eng::Sequence DropIe(eng::Vector3 position, int minGold, int maxGold);
  eng::Sequence PickupIe();
  bool listening_ = false;
};
