/*
 * Drives a monster from a behaviour tree, with CheckPrecondition answering conditions and
 * HandleAction starting actions. OnSpawn adds the registry's death handler, Create reads the row
 * and builds the tree, EnterScene sets the stats from that row, and StartDisplay ends
 * invincibility and starts the tree. Process then ticks the tree and the current action. OnDead
 * tells the drop and death handlers, then lets the body sink before it goes back to the pool.
 */
#include "actors/kv_monster.h"

#include <string>
#include <utility>

#include "actors/behavior_tree.h"
#include "actors/fighting_objects_manager.h"
#include "app/data/data_center.h"
#include "effects/hp_bar.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"

namespace {

KvMonster::DeadHandler RegistryDeathHandler() {
  return KvMonster::DeadHandler::Bind(&FightingObjectsManager::Instance(), &FightingObjectsManager::OnMonsterDeadEx);
}

template <class Handler>
void RemoveFirst(std::vector<Handler>& handlers, const Handler& handler) {
  // Stops at the first match, because erase makes the iterator unusable; a handler added twice
  // loses one entry per call.
  for (auto it = handlers.begin(); it != handlers.end(); ++it) {
    if (*it == handler) {
      handlers.erase(it);
      return;
    }
  }
}

}  // namespace

void KvMonster::OnSpawn(const std::any&) {
  Camp = CampType::Evil;
  // Pairs with OnUnSpawn; an entry left behind would report one death twice after the next spawn.
  Dead.push_back(RegistryDeathHandler());
}

// The handler is built anew, so removal relies on handlers bound to the same object and method
// comparing equal.
void KvMonster::OnUnSpawn() { RemoveFirst(Dead, RegistryDeathHandler()); }

void KvMonster::Create(const std::any& data) {
  KvCharacter::Create(data);
  // The pointer form gives null for an empty or different type instead of throwing; the stored
  // type must be exactly MonsterArgs.
  const MonsterArgs* row = std::any_cast<MonsterArgs>(&data);
  if (!row) {
    myArgs.reset();
    eng::Log::Error("KvMonster " + object().name() + ": created without a MonsterArgs row");
    return;
  }
  myArgs = *row;
  SetMinAtkRange(row->AttackRange);
  SetMaxAtkRange(row->AttackRange);
  Vision = static_cast<float>(row->TrackDis);
  SetHpOffset({0, row->HpOffset, 0});

  const auto& trees = DataCenter::Instance().AIDic;
  const BehaviourTreeItemCfg* cfg = nullptr;
  if (trees) {
    auto found = trees->find(row->AICfgId);
    if (found != trees->end()) cfg = &found->second;
  }
  // Dropped before the check, so a monster created again does not keep its former tree. Without a
  // configuration it also gets no skill view or bar here; when just building the tree fails, it
  // gets both.
  btProc.reset();
  if (!cfg) {
    eng::Log::Error("KvMonster " + object().name() + ": no behaviour tree configuration \"" + row->AICfgId + "\"");
    return;
  }
  auto tree = std::make_unique<BehaviorTree>();
  if (tree->Create(*cfg, *this)) btProc = std::move(tree);

  MakeSkillView(row->SkillList);
  initHpHar(HpBarType::Enemy);
}

void KvMonster::EnterScene(int guid, eng::Vector3 pos, eng::Vector3 rot) {
  KvCharacter::EnterScene(guid, pos, rot);
  setProperty();
}

void KvMonster::setProperty() {
  if (!myArgs) return;  // a monster made without its row has no stats
  SetMaxHp(myArgs->Hp);
  SetHp(myArgs->Hp);
  SetMoveSpeed(myArgs->MoveSpeed / 10);
  Attack = myArgs->Power;
  Defense = 0;
  SetHitRate(100);
  SetDodgeRate(0);
  SetCritRate(0);
  // Holds from entry until StartDisplay clears it.
  IsInvincible = true;
  Vision = static_cast<float>(myArgs->TrackDis);
}

void KvMonster::StartDisplay() {
  CurState = ObjectLifeCycle::Running;
  IsInvincible = false;
  if (btProc) btProc->Start();
}

void KvMonster::Process(float tick) {
  // The tree goes first, so an action it starts in this tick also gets its first Update in the
  // same call.
  if (btProc) btProc->Process(tick);
  UpdateCurrentAction(tick);
}

bool KvMonster::CheckPrecondition(ConditionType preconditionType) {
  const float now = eng::Time::time();
  switch (preconditionType) {
    case ConditionType::HpIsZero: return Hp() == 0;
    case ConditionType::NoBlockTowardTarget: return !HasBlockBetweenAtkTarget();
    // AttackRate is a waiting time, not a frequency: at 2, an attack started at 10.0 allows the
    // next from 12.0. Without a row there is no wait.
    case ConditionType::AtkDeltaFull: return now - lastAtkStartTime >= (myArgs ? myArgs->AttackRate : 0);
    case ConditionType::PatrolDeltaFull: return now - lastPatrolStartTime >= 5;
    case ConditionType::NoTarget: return !hasAtkTarget();
    case ConditionType::Hastarget: return hasAtkTarget();
    case ConditionType::HasBlockTowardTarget: return HasBlockBetweenAtkTarget();
    case ConditionType::HasEnemyInAtkRange: return HasEnemyInVision();
    case ConditionType::TargetInAtkRange: return TargetInAtkRange();
    case ConditionType::TargetNotInAtkRange: return !TargetInAtkRange();
    default: return true;
  }
}

void KvMonster::HandleAction(ActionType actionType, std::function<void(bool)> callback, const std::any&) {
  auto stored = actionDic.find(actionType);
  // Nothing is stored here, so a type missing from actionDic gets a new action on each call.
  std::shared_ptr<BaseAction> action = stored != actionDic.end() ? stored->second : createAction(actionType);
  const float now = eng::Time::time();
  switch (actionType) {
    case ActionType::FoundAtkPos: {
      KvCharacter* target = AtkTarget();
      action->Start(std::move(callback), target ? std::any(target->GetPosition()) : std::any());
      break;
    }
    case ActionType::Idle:
      // Range yields 500 to 1299, and the cast comes before the division, so 750 gives 0.75 rather
      // than 0.
      action->Start(std::move(callback), static_cast<float>(KvRandomUtil::Instance().Range(500, 1300)) / 1000);
      break;
    case ActionType::Patrol:
      action->Start(std::move(callback), getPratolPos());
      lastPatrolStartTime = now;
      break;
    default:
      action->Start(std::move(callback), std::any());
      if (actionType == ActionType::Attack) lastAtkStartTime = now;
      break;
  }
  // The previous action is not ended: it only stops getting ticks.
  prevAction = std::move(curAction);
  curAction = std::move(action);
}

void KvMonster::DoDamage(int, int, const std::string&, int, int, int) {
  eng::Log::Error("怪物不能打怪物");
}

void KvMonster::DoDamage(int, int, int, eng::Transform*, float, float, bool) {}

void KvMonster::OnDead() {
  // Repeats the base's two steps rather than calling KvCharacter::OnDead, so a change there has to
  // be made here too.
  Trigger("Dead");
  CurState = ObjectLifeCycle::Dead;
  if (eng::NavMeshAgent* agent = MyNavMeshAgent.get()) agent->SetEnabled(false);
  if (HpBar* bar = myHpBar.get()) bar->Hide();
  const MonsterArgs args = myArgs.value_or(MonsterArgs{});
  // Copies: a handler may take itself off.
  for (const DropHandler& drop : std::vector<DropHandler>(Drop)) drop(&transform(), args);
  for (const DeadHandler& dead : std::vector<DeadHandler>(Dead)) dead(Guid, args);
  StartSequence(Sink());
}

eng::Sequence KvMonster::Sink() {
  co_await eng::Seconds(2);
  eng::tween::MoveY(transform(), -1.5f, 2);
  // MoveY is not awaited. This wait matches its 2 seconds; change both together, or the body goes
  // back to the pool while still sinking.
  co_await eng::Seconds(2);
  if (myArgs) PoolBase::Instance().SubUnSpawn(myArgs->Name, eng::Ref<eng::Object>(&object()));
}

void KvMonster::StopDisplay() {
  CurState = ObjectLifeCycle::Holdon;
  // Ends the tree but leaves curAction in place, so a later Process would still tick that action.
  if (btProc) btProc->End();
}
