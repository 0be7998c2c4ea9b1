/*
 * Drops gold where a monster fell and later sends the coins to the local player. EnemyDropEx
 * starts DropIe, which waits, draws the amount, puts one coin in goldViewList and adds to
 * totalCoinNum; PickupGold starts PickupIe, which empties that list and shows the total. Both
 * sequences run on KvGlobalScript's singleton and use this object after their waits, so it has to
 * outlive them.
 */
#include "level/drop_mgr.h"

#include <limits>
#include <memory>
#include <string>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/monster_records.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_global_script.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "hud/messag_info_params.h"
#include "level/drop_gold.h"

using GameEngine::Drop::Gold;

void DropMgr::Init() {
  // A second Init must not register the listener twice.
  if (listening_) return;
  listening_ = true;
  KvEventCenter::Instance().AddListener(ev::OnFightingSceneLoadOver, this, &DropMgr::eh_onEnterFightingScene);
}

void DropMgr::eh_onEnterFightingScene() {}

void DropMgr::initPool(std::string_view path, std::string_view name, int count) {
  // The two are joined as they stand, so path has to bring its own closing slash.
  PoolBase::Instance().RegisterNewPool(std::string(path) + std::string(name), count);
}

void DropMgr::EnemyDropEx(const eng::Ref<eng::Transform>& at, const MonsterArgs& args) {
  if (!at) {
    eng::Log::Error("DropMgr: monster \"" + args.Name + "\" dropped its gold nowhere");
    return;
  }
  EnemyDropEx(at->position(), args);
}

void DropMgr::EnemyDropEx(const eng::Vector3& position, const MonsterArgs& args) {
  int minGold = args.MinGold;
  int maxGold = args.MaxGold;
  if (maxGold < minGold) {
    eng::Log::Error("DropMgr: monster \"" + args.Name + "\" drops " + std::to_string(minGold) + " to " +
                    std::to_string(maxGold) + " gold; dropping " + std::to_string(minGold));
    maxGold = minGold;
  }
  // The place is taken now: the body may be back in its pool elsewhere by
  // the time the coin lands.
  KvGlobalScript::s_Singleton().StartSequence(DropIe(position, minGold, maxGold));
}

// The arguments are taken by value because the coroutine keeps its own copies across the wait;
// references could point into a caller's ended frame.
eng::Sequence DropMgr::DropIe(eng::Vector3 position, int minGold, int maxGold) {
  co_await eng::Seconds(kDropDelay);
  // Range leaves its upper end out.
  const int upper = maxGold == std::numeric_limits<int>::max() ? maxGold : maxGold + 1;
  // A drop of 5 to 8 becomes Range(5, 9), which can give 8; at the largest int the bound stays, as
  // adding one would overflow.
  const int gold = KvRandomUtil::Instance().Range(minGold, upper);
  std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(Gold::kPoolName);
  if (pool) {
    eng::Ref<eng::Object> coin = pool->Spawn();
    Gold* view = coin ? coin->GetComponent<Gold>() : nullptr;
    if (view) {
      view->Land(position);
      goldViewList.push_back(eng::Ref<Gold>(view));
    } else if (coin) {
      eng::Log::Error("DropMgr: the coin template carries no GameEngine.Drop.Gold");
      // A coin without the view goes straight back, as it is not in goldViewList and no pick-up
      // would return it.
      PoolBase::Instance().SubUnSpawn(Gold::kPoolName, coin);
    }
  }
  // The gold counts even when the coin cannot be shown.
  const long long sum = static_cast<long long>(totalCoinNum) + gold;
  // Summed in a wider type and held at the largest int, so the total cannot wrap.
  totalCoinNum = sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

void DropMgr::PickupGold() { KvGlobalScript::s_Singleton().StartSequence(PickupIe()); }

eng::Sequence DropMgr::PickupIe() {
  co_await eng::Seconds(kFlyDelay);
  eng::Ref<RoleBase> role = FightingObjectsManager::Instance().TheMainRole;
  if (!role) {
    eng::Log::Warning("DropMgr: no local role to pick the gold up");
    co_return;
  }
  const eng::Ref<eng::Transform> to(&role->transform());
  // A coin flies once: one given back to its pool may lie elsewhere as a
  // later drop's coin.
  std::vector<eng::Ref<Gold>> flying;
  flying.swap(goldViewList);
  for (const eng::Ref<Gold>& coin : flying)
    if (coin) coin->DisplayPickup(to);
  co_await eng::Seconds(kMessageDelay);
  // The role may have gone during the wait, so it is tested again.
  if (!role) co_return;
  KvEventCenter::Instance().SendEvent(
      ev::ShowMessage2_0o, std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(&role->transform()),
                                                              "GoldText", "+" + std::to_string(totalCoinNum), 3.0f,
                                                              eng::Color::White(), 1));
}
