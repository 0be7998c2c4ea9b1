/*
 * Sets an enemy up and decides, on each physics step, whether it may act. Awake fetches the
 * components, InitController makes the enemy live at each spawn, and RunDecisionStep filters the
 * step through network role, buffs, knock-back, lunge, death and target distance. When that
 * returns true, roleTarget is set and dic is fresh, which InAttackRange and AttackAngle rely on.
 * isStart links the calls: InitController raises it and the step that handles a death lowers it.
 */
#include "enemies/ai_enemy_abs.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "effects/base_buff.h"
#include "enemies/enemy_base.h"
#include "enemies/enemy_collider_attack.h"
#include "enemies/enemy_states.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/resources/resources.h"
#include "foundation/kv_random_util.h"
#include "foundation/kv_singleton.h"

namespace {

// The sign of y tells the side: facing (0,0,1), a target towards (1,0,0) gives y = 1 and one
// towards (-1,0,0) gives y = -1. AttackAngle turns by that sign.
eng::Vector3 Cross(const eng::Vector3& a, const eng::Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr const char* kDeadEffect = "Effect/DeadEffect";

// The assets folder whose shared dead effect was found missing or damaged:
// it is told once, not at every copy a pool makes, and not looked for again
// there (another folder, as a new engine may have, is looked at afresh).
struct SharedDeadEffectState : KvSingleton<SharedDeadEffectState> {
  std::optional<std::filesystem::path> unusableIn;
};

// A copy of the shared dead effect under `enemy`, for templates that bring
// none of their own; none when the content lacks it.
eng::Ref<eng::Object> SharedDeadEffect(eng::Object& enemy) {
  SharedDeadEffectState& state = SharedDeadEffectState::Instance();
  eng::Resources& resources = eng::Engine::Current().Module<eng::Resources>();
  // An unset unusableIn equals no path, so the first call goes on to look for the template.
  if (state.unusableIn == resources.root()) return nullptr;
  std::shared_ptr<const eng::ObjectTemplate> tmpl;
  if (!resources.Locate(kDeadEffect, ".prefab")) {
    eng::Log::Warning(std::string("Enemies: no \"") + kDeadEffect +
                      "\" template in the content; enemies without their own dead effect die without one");
  } else {
    tmpl = eng::LoadTemplate(kDeadEffect);  // a damaged file is logged by the loader
  }
  if (!tmpl) {
    state.unusableIn = resources.root();
    return nullptr;
  }
  return &eng::Instantiate(*tmpl, &enemy.transform());
}

}  // namespace

void AI_EnemyAbs::Awake() {
  myCharCtrl = GetComponent<eng::CharacterController>();
  myAnim = GetComponent<eng::Animator>();
  enemyNav = GetComponent<eng::NavMeshAgent>();
  if (!enemyBase) enemyBase = GetComponent<EnemyBase>();
  isAttackMove = false;
  std::vector<std::unique_ptr<AbsState>> states;
  states.push_back(std::make_unique<EnemyIdleState>());
  states.push_back(std::make_unique<EnemyMoveState>());
  states.push_back(std::make_unique<EnemyDeadState>());
  states.push_back(std::make_unique<EnemyAttackState>());
  SetUpStates(std::move(states), StateTypeEnum::EI, myAnim.get());
  if (!deadEffect) deadEffect = SharedDeadEffect(object());
  isStart = false;
}

void AI_EnemyAbs::InitController(const MonsterArgs& args) {
  if (!enemyBase) enemyBase = GetComponent<EnemyBase>();
  // An AngleSpeed of 250 turns 2.5 degrees per step. This follows the current spawn's args, unlike
  // the values below that go through Info().
  angleSpeed = args.AngleSpeed * 0.01f;
  if (myCharCtrl) myCharCtrl->SetEnabled(true);
  isStart = true;
  isDead = false;
  ChangeState(StateTypeEnum::EI, 0);
  roleTarget = nullptr;
  isAttackMove = false;
  if (eyeEffect) eyeEffect->SetActive(true);
  if (myAnim) myAnim->SetBool("IsDead", false);
  soundTime = KvRandomUtil::Instance().Range(120, 180);
  if (minMap) minMap->SetActive(true);
  if (deadEffect) deadEffect->SetActive(false);
  // An empty Name means no configuration was taken yet. This has to precede the agent set-up,
  // because Info() returns enemyInfo.
  if (enemyInfo.Name.empty()) enemyInfo = args;
  // The chase walks at a tenth of the row's move speed and stops a metre
  // inside attack range, so the attack test holds once it arrives.
  if (enemyNav) {
    enemyNav->speed = Info().MoveSpeed * 0.1f;
    // An AttackRange of 3 stops the agent at 2; one of 0.5 would give -0.5 and is raised to 0.
    enemyNav->stoppingDistance = std::max(0.0f, Info().AttackRange - 1);
  }
}

const MonsterArgs& AI_EnemyAbs::Info() const { return enemyInfo; }

bool AI_EnemyAbs::IsHost() const {
  const FightingNetworking& net = FightingNetworking::Instance();
  return !net.isUnet || net.isServer;
}

bool AI_EnemyAbs::IsClientCopy() const { return !IsHost(); }

int AI_EnemyAbs::enemyNetId() const { return enemyBase ? enemyBase->_netId : 0; }

bool AI_EnemyAbs::RunDecisionStep() {
  // A client's copy is moved by the host's transform updates: its own agent
  // would fight them.
  if (IsClientCopy() && enemyNav && enemyNav->isActiveAndEnabled()) enemyNav->SetEnabled(false);
  if (!isDead && enemyBase) enemyBase->updateBuff(eng::Time::deltaTime());
  if (IsClientCopy()) return false;
  // A living enemy with this buff ends its step here, so knock-back movement, lunge, search and
  // cool-down pause; a dead one goes on so that its removal can start.
  if (enemyBase && enemyBase->HasBuff(BuffType::BrokenTendon) && !isDead) {
    MoveStop();
    return false;
  }
  // This comes ahead of the isStart test, so the push also moves an enemy that is not live. It
  // clears isAttackMove, so an interrupted lunge does not resume by itself.
  if (isRepel && myCharCtrl) {
    if (!myCharCtrl->enabled()) myCharCtrl->SetEnabled(true);
    isAttackMove = false;
    myCharCtrl->SimpleMove(repelDis * repelSpeed);
  }
  if (!isStart) return false;
  if (isAttackMove && !isRepel) {
    MoveStop();
    if (myCharCtrl) myCharCtrl->SimpleMove(transform().forward() * attackMoveSpeed);
  }
  if (isDead) {
    Deading();
    // With isStart lowered, later steps end at the test above, so this calls Deading once per
    // death.
    isStart = false;
    return false;
  }
  NetAgainFindRole();
  BeforeTargetTest();
  if (!roleTarget) {
    // The search is a sphere overlap: every 15th frame is often enough.
    if (eng::Time::frameCount() % 15 == 0) FindPlayer(nullptr);
    return false;
  }
  if (WaitsForEntrance()) return false;
  dic = eng::Distance(transform().position(), roleTarget->transform().position());
  const GameMode mode = DataCenter::Instance().m_GameArgs.Mode;
  const bool keepsAnyDistance =
      mode == GameMode::Film || mode == GameMode::Defense || mode == GameMode::Wifi_Defense;
  // Reaching the limit counts as too far: with a TrackDis of 20, a distance of 20 drops the target
  // and 19.9 keeps it.
  if (!keepsAnyDistance && dic >= static_cast<float>(Info().TrackDis)) {
    TargetTooFar();
    return false;
  }
  // Reached only after the tests above, so the cool-down clock stands still while the enemy
  // searches, waits for its entrance or is held by BrokenTendon.
  Attacktime += eng::Time::deltaTime();
  return true;
}

bool AI_EnemyAbs::InAttackRange() const { return dic <= Info().AttackRange; }

bool AI_EnemyAbs::AttackAngle() {
  const eng::Vector3 forward = transform().forward();
  const eng::Vector3 to = roleTarget ? roleTarget->transform().position() - transform().position() : eng::Vector3{};
  angle = eng::Angle(forward, to);
  angleRed = angle * 0.017453292f;
  crossres = Cross(forward, to);
  // The angle itself carries no side, so the cross product supplies it: 90 degrees to the left
  // becomes about -1.57. A target straight behind leaves crossres.y at 0 and angleRed positive,
  // and the turn goes by +angleSpeed.
  if (crossres.y < 0) angleRed = -angleRed;
  if (angle <= Info().AttackAngle) {
    if (enemyNav && enemyNav->isActiveAndEnabled()) {
      enemyNav->isStopped = true;
      enemyNav->SetEnabled(false);
    }
    return true;
  }
  // No turning while an attack plays.
  const bool attacking = Info().IsHide == 1 ? (myAnim && myAnim->IsName("Attack", 0)) : isAttackAniatmor();
  // Tested before the state change, so that turning does not pull the enemy into the moving state
  // in mid-attack.
  if (attacking) return false;
  if (GetCurrectType() != StateTypeEnum::EM) ChangeState(StateTypeEnum::EM, 0);
  transform().Rotate({0, angleRed > 0 ? angleSpeed : -angleSpeed, 0});
  return false;
}

bool AI_EnemyAbs::isAttackAniatmor() const {
  if (!myAnim) return false;
  for (const char* name : {"Attack", "Attack1", "Attack2", "Attack3", "Attack4", "Attack5"}) {
    if (myAnim->IsName(name, 0)) return true;
  }
  return false;
}

bool AI_EnemyAbs::isHurtAniatmor() const { return myAnim && (myAnim->IsName("Hurt", 0) || myAnim->IsName("Hurt1", 0)); }

void AI_EnemyAbs::DoAttack(eng::Object&) {}
void AI_EnemyAbs::OpenBoomAudio(int, eng::Transform&) {}

// warnedNoContact_ is not reset at a spawn, so a reused enemy does not warn again. Both collider
// events pass through here before they touch eca.
bool AI_EnemyAbs::ContactBound() {
  if (eca) return true;
  if (!warnedNoContact_) {
    warnedNoContact_ = true;
    eng::Log::Warning("AI_EnemyAbs on \"" + object().name() + "\": no contact collider bound; contact attacks stay off");
  }
  return false;
}

void AI_EnemyAbs::OpenAttackCollider() {
  if (ContactBound()) eca->OpenCollider();
}

void AI_EnemyAbs::CloseAttackCollider() {
  if (ContactBound()) eca->CloseCollider();
}
