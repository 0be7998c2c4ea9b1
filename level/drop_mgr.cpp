#include "level/drop_mgr.h"

#include <limits>
#include <memory>
#include <string>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/monster_records.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_global_script.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "hud/messag_info_params.h"

namespace {
constexpr const char* kGoldPool = "Gold";
}

void DropMgr::Init() {
  if (listening_) return;
  listening_ = true;
  KvEventCenter::Instance().AddListener(ev::OnFightingSceneLoadOver, this, &DropMgr::eh_fightingSceneLoadOver);
}

void DropMgr::eh_fightingSceneLoadOver() {}

void DropMgr::EnemyDropEx(const eng::Vector3& position, const MonsterArgs& args) {
  int minGold = args.MinGold;
  int maxGold = args.MaxGold;
  if (maxGold < minGold) {
    eng::Log::Error("DropMgr: monster \"" + args.Name + "\" drops " + std::to_string(minGold) + " to " +
                    std::to_string(maxGold) + " gold; dropping " + std::to_string(minGold));
    maxGold = minGold;
  }
  KvGlobalScript::s_Singleton().StartSequence(DropIe(position, minGold, maxGold));
}

eng::Sequence DropMgr::DropIe(eng::Vector3 position, int minGold, int maxGold) {
  co_await eng::Seconds(kDropDelay);
  // Range leaves its upper end out.
  const int upper = maxGold == std::numeric_limits<int>::max() ? maxGold : maxGold + 1;
  const int gold = KvRandomUtil::Instance().Range(minGold, upper);
  std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(kGoldPool);
  if (pool) {
    eng::Ref<eng::Object> coin = pool->Spawn();
    if (coin) {
      coin->transform().SetPosition(position);
      coin->transform().SetLocalScale(1);
      goldList.push_back(coin);
    }
  }
  // The gold counts even when the coin cannot be shown.
  const long long sum = static_cast<long long>(totalGold) + gold;
  totalGold = sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

void DropMgr::PickupGold() { KvGlobalScript::s_Singleton().StartSequence(PickupIe()); }

eng::Sequence DropMgr::PickupIe() {
  co_await eng::Seconds(kFlyDelay);
  eng::Ref<RoleBase> role = FightingObjectsManager::Instance().TheMainRole;
  if (!role) {
    eng::Log::Warning("DropMgr: no local role to pick the gold up");
    co_return;
  }
  const eng::Vector3 to = role->transform().position();
  std::vector<eng::Ref<eng::Object>> flying;
  flying.swap(goldList);
  for (const eng::Ref<eng::Object>& coin : flying)
    if (coin) eng::tween::Move(coin->transform(), to, kFlyTime);
  co_await eng::Seconds(kFlyTime);
  for (const eng::Ref<eng::Object>& coin : flying) PoolBase::Instance().SubUnSpawn(kGoldPool, coin);
  // The total runs over the whole fight: each pick-up shows all gold so far.
  const int total = totalGold;
  if (!role) co_return;
  KvEventCenter::Instance().SendEvent(
      ev::ShowMessage2_0o, std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(&role->transform()),
                                                              "GoldText", "+" + std::to_string(total), 3.0f,
                                                              eng::Color::White(), 1));
}
