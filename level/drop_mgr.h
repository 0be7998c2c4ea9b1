// The gold drops of the actor layer's monsters. The launcher initialises it
// fifth of its singletons; its listener of the fight's start does nothing by
// design. A drop lays one coin ("Gold" pool) where the monster fell and
// books a random amount of gold; picking up flies every coin on the ground
// to the local role and shows the total booked in the whole fight. The
// purse is not changed here. Only the dormant actor layer (and, until its
// own loot lands, the enemy spawner) calls the drops.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"
#include "foundation/kv_singleton.h"

struct MonsterArgs;
namespace GameEngine::Drop {
class Gold;
}

class DropMgr : public KvSingleton<DropMgr> {
 public:
  static constexpr float kDropDelay = 0.5f;
  static constexpr float kFlyDelay = 1.5f;
  static constexpr float kMessageDelay = 1.5f;

  // Listens to "OnFightingSceneLoadOver", once however often it runs.
  void Init() override;
  // Registers the pool of the template path + name with `count` copies.
  void initPool(std::string_view path, std::string_view name, int count);

  // After 0.5 s: MinGold to MaxGold of the row (both included) booked and
  // one coin laid where the monster was when it fell.
  void EnemyDropEx(const eng::Ref<eng::Transform>& at, const MonsterArgs& args);
  void EnemyDropEx(const eng::Vector3& position, const MonsterArgs& args);
  // After 1.5 s every coin on the ground flies to the local role; 1.5 s
  // later "ShowMessage2_0o" shows "GoldText" and "+" the fight's total.
  void PickupGold();

  // The coins on the ground, oldest first; a pick-up takes them all.
  std::vector<eng::Ref<GameEngine::Drop::Gold>> goldViewList;
  // Gold booked in the whole fight, never reset.
  int totalCoinNum = 0;
  // The same total under the name older callers use.
  int& totalGold = totalCoinNum;

 private:
  void eh_onEnterFightingScene();
  eng::Sequence DropIe(eng::Vector3 position, int minGold, int maxGold);
  eng::Sequence PickupIe();
  bool listening_ = false;
};
