// The target search, its network mirror, re-targeting on the host, the
// too-far rule, and chasing and stopping on the navigation mesh.
#include <cmath>
#include <limits>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_base.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/tags_layers.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"

namespace {

bool IsDefence(GameMode mode) { return mode == GameMode::Defense || mode == GameMode::Wifi_Defense; }

GameArgs& Game() { return DataCenter::Instance().m_GameArgs; }

}  // namespace

// Looks for a target and returns false when nothing was hit or the enemy is leaving. True does not
// prove that roleTarget was set, since FindPlayerED ignores an object without the Player tag. In
// the defence modes a given object is taken without a search.
bool AI_EnemyAbs::FindPlayer(eng::Object* player) {
  const GameMode mode = Game().Mode;
  if (IsDefence(mode) && player) {
    FindPlayerED(*player);
    return true;
  }
  // An enemy whose kind is past its last day leaves for good. It does so
  // once and takes no target: its object goes at the end of the frame.
  if (IsHost() && Info().EndDay + 1 < Game().GameDay) {
    if (!isStart) return false;
    if (FightingNetworking::Instance().isServer) KvEventCenter::Instance().SendEvent(ev::net_enemy_RefreshSelf, enemyNetId());
    NetRefreshSelf();
    return false;
  }
  if (GetCurrectType() != StateTypeEnum::EI) ChangeState(StateTypeEnum::EI, 0);
  // Only the survival modes limit sight to the row's Radii.
  const float radius = mode == GameMode::Survival || mode == GameMode::Wifi_Survival ? Info().Radii : 9999.0f;
  const int mask = eng::Engine::Current().tagsAndLayers().GetMask({playerLayer});
  const eng::Vector3 here = transform().position();
  // The colliders come oldest first; an equally near later one does not
  // replace the best, so the oldest of equals wins.
  eng::Object* best = nullptr;
  // Starts above the largest search radius, so that the first hit can replace it.
  float bestDis = 99999;
  const std::vector<eng::Collider*> hits = eng::Physics::OverlapSphere(here, radius, mask);
  if (hits.empty()) return false;
  for (eng::Collider* c : hits) {
    const float d = eng::Distance(c->transform().position(), here);
    if (d < bestDis) {
      bestDis = d;
      best = &c->object();
    }
  }
  if (!best) {
    eng::Log::Error("敌人寻找逻辑错误");
    return true;
  }
  FindPlayerED(*best);
  return true;
}

// Removal without a death pose. isStart falls first, which stops FindPlayer from removing the
// enemy twice; the subscribers are told while the object still exists.
void AI_EnemyAbs::NetRefreshSelf() {
  isStart = false;
  if (enemyBase) enemyBase->SubNumber();
  PoolBase::Instance().DestoryPool(Info().Name);
  eng::Destroy(object());
}

// Chooses the target and tells the clients; NetFindPlayerED is the half that only acts locally.
void AI_EnemyAbs::FindPlayerED(eng::Object& obj) {
  if (!obj.CompareTag("Player")) return;
  if (const RoleBase* role = obj.GetComponent<RoleBase>()) SendTargetId(role->_netId, false);
  NetFindPlayerED(obj);
}

// Wakes the enemy, undoing what TargetTooFar did: a hiding kind plays its entrance, another gets
// its animator back, and the agent that MoveStop disabled runs again.
void AI_EnemyAbs::NetFindPlayerED(eng::Object& role) {
  if (Info().IsHide == 1) {
    if (showEffect) showEffect->SetActive(true);
    if (myAnim) myAnim->SetTrigger("Show");
    if (eyeEffect) eyeEffect->SetActive(true);
  } else if (myAnim) {
    myAnim->SetEnabled(true);
  }
  if (enemyNav) {
    enemyNav->SetEnabled(true);
    enemyNav->isStopped = false;
  }
  roleTarget = &role;
}

// Only swaps the target, with no entrance, for an enemy that is already awake.
void AI_EnemyAbs::NetGetAgainFindRole(eng::Object& role) { roleTarget = &role; }

// A first find is sent even if the id is unchanged, while a change to the id last sent is dropped.
void AI_EnemyAbs::SendTargetId(eng::NetworkInstanceId id, bool changed) {
  if (!FightingNetworking::Instance().isServer) return;
  // Every id sent is remembered, so a later change back to an earlier
  // target still differs from the last one the clients heard.
  if (changed) {
    if (id == netRoleId) return;
    netRoleId = id;
    KvEventCenter::Instance().SendEvent(ev::net_enemy_ChangeTarget, id, enemyNetId());
    return;
  }
  netRoleId = id;
  KvEventCenter::Instance().SendEvent(ev::net_enemy_FindPlayerED, id, enemyNetId());
}

// Moves the host's enemy to the nearest living player from time to time. Fixed steps add up until
// they exceed NetAgainFindTime, then the total restarts and a new wait is drawn. A dead target
// skips the wait.
void AI_EnemyAbs::NetAgainFindRole() {
  const FightingNetworking& net = FightingNetworking::Instance();
  if (!isStart || !net.isServer || !roleTarget) return;
  NetAgainFindTimeTotal += eng::Time::fixedDeltaTime();
  const RoleBase* current = roleTarget->GetComponent<RoleBase>();
  if (!(current && current->netDie) && NetAgainFindTimeTotal <= NetAgainFindTime) return;
  NetAgainFindTimeTotal = 0;
  NetAgainFindTime = KvRandomUtil::Instance().Range(3, 10);
  const eng::Vector3 here = transform().position();
  // Players 1000 or more away are not considered.
  float bestDis = 1000;
  eng::Object* candidate = nullptr;
  for (const auto& [id, obj] : net.allRoleDic) {
    if (!obj) continue;
    const RoleBase* role = obj->GetComponent<RoleBase>();
    const float d = eng::Distance(obj->transform().position(), here);
    if (d < bestDis && !(role && role->netDie)) {
      bestDis = d;
      candidate = obj.get();
    }
  }
  // The current target competes too, so nothing is sent when it is still the nearest. With no
  // living player in reach the old target stays.
  if (!candidate || candidate == roleTarget.get()) return;
  roleTarget = candidate;
  if (const RoleBase* role = candidate->GetComponent<RoleBase>()) SendTargetId(role->_netId, true);
}

// Gives up the chase, except in the defence modes. A hiding kind keeps its animator enabled,
// because the Hide trigger needs it; other kinds have theirs switched off.
void AI_EnemyAbs::TargetTooFar() {
  if (IsDefence(Game().Mode)) return;
  if (enemyBase) enemyBase->EnemyHpMax();
  roleTarget = nullptr;
  MoveStop();
  if (Info().IsHide == 1) {
    if (myAnim) myAnim->SetTrigger("Hide");
  } else if (myAnim) {
    myAnim->SetEnabled(false);
  }
}

// An enemy that already has a target ignores the call.
void AI_EnemyAbs::ListenToPlayer(eng::Transform& pos) {
  if (!roleTarget) MoveToTarget(pos.position());
}

void AI_EnemyAbs::MoveToTarget(const eng::Vector3& sd) {
  // The state changes only on the first call of a chase, so refreshing the destination does not
  // enter EM again.
  if (GetCurrectType() != StateTypeEnum::EM) ChangeState(StateTypeEnum::EM, 0);
  if (!enemyNav) return;
  if (!enemyNav->isActiveAndEnabled()) {
    enemyNav->SetEnabled(true);
    enemyNav->isStopped = false;
  }
  // Stops one unit inside the attack range: 3 gives 2, while 0.5 gives 0 instead of a negative
  // distance.
  enemyNav->stoppingDistance = std::max(0.0f, Info().AttackRange - 1);
  enemyNav->SetDestination(sd);
}

void AI_EnemyAbs::MoveStop() {
  if (GetCurrectType() != StateTypeEnum::EI) ChangeState(StateTypeEnum::EI, 0);
  if (enemyNav && enemyNav->isActiveAndEnabled()) {
    // The agent is halted while it is still enabled and only then switched off.
    enemyNav->isStopped = true;
    enemyNav->SetEnabled(false);
  }
}
