/*
 * Gives the fight's characters their shared movement, targeting, actions and health bar, on which
 * KvMonster builds. Create must come first, since it fetches the controller, animator and agent
 * from the object and resets the action table. LockATarget picks a target through
 * FightingObjectsManager, and the range and line tests then read that one target. createAction
 * makes actions bound to this character, and UpdateCurrentAction ticks the one that is current.
 */
#include "actors/kv_character.h"

#include <cmath>
#include <string>
#include <utility>

#include "actors/block_line.h"
#include "actors/character_actions.h"
#include "actors/fighting_objects_manager.h"
#include "effects/hp_bar.h"
#include "effects/hp_manager.h"
#include "effects/skill_view.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "foundation/kv_random_util.h"

void KvCharacter::Create(const std::any& data) {
  KvObject::Create(data);
  SetMinAtkRange(0);
  SetMaxAtkRange(10);
  actionDic.clear();
  curAction = std::make_shared<IdleAction>(ActionType::Idle, this);
  actionDic[ActionType::Idle] = curAction;
  MyCharCtrl = GetComponent<eng::CharacterController>();
  if (MyCharCtrl) SetColliderRadius(MyCharCtrl->radius());
  MyAnim = GetComponent<eng::Animator>();
  MyNavMeshAgent = GetComponent<eng::NavMeshAgent>();
}

void KvCharacter::OnDead() {
  Trigger("Dead");
  CurState = ObjectLifeCycle::Dead;
}

bool KvCharacter::hasAtkTarget() const {
  KvCharacter* target = AtkTarget();
  return target && target->Hp() > 0;
}

// Without a target the answer is false, so KvMonster's NoBlockTowardTarget holds while there is
// none.
bool KvCharacter::HasBlockBetweenAtkTarget() const {
  KvCharacter* target = AtkTarget();
  if (!target) {
    eng::Log::Error("KvCharacter " + object().name() + ": no attack target to test a line to");
    return false;
  }
  // Raised relative to each position, unlike GetNearestEnemy, which tests at a fixed height of 1;
  // on uneven ground the two can disagree.
  const eng::Vector3 lift{0, 0.5f, 0};
  return HasBlockLine(GetPosition() + lift, target->GetPosition() + lift);
}

// Dereferences the target unchecked: call it only after hasAtkTarget, as the three range tests do.
float KvCharacter::TargetDistance() const { return eng::Distance(GetPosition(), AtkTarget()->GetPosition()); }

// With the range 0 to 10 set by Create, a target at 10 is in range and one at 10.1 is far. A dead
// or absent target is neither in range, near nor far.
bool KvCharacter::TargetInAtkRange() const {
  if (!hasAtkTarget()) return false;
  const float d = TargetDistance();
  return MinAtkRange() <= d && d <= MaxAtkRange();
}

bool KvCharacter::TargetIsNear() const { return hasAtkTarget() && TargetDistance() < MinAtkRange(); }
bool KvCharacter::TargetIsFar() const { return hasAtkTarget() && TargetDistance() > MaxAtkRange(); }

void KvCharacter::DoMoveTo(const eng::Vector3& pos, float) {
  if (eng::NavMeshAgent* agent = MyNavMeshAgent.get()) {
    // DoStopMove disables the agent, so it is switched on again before it gets a destination.
    agent->SetEnabled(true);
    agent->isStopped = false;
    agent->speed = MoveSpeed();
    agent->stoppingDistance = 0;
    agent->SetDestination(pos);
  } else {
    eng::Log::Error("KvCharacter " + object().name() + ": no navigation agent to walk with");
  }
  Trigger("Move");
}

void KvCharacter::DoStopMove() {
  if (eng::NavMeshAgent* agent = MyNavMeshAgent.get()) agent->SetEnabled(false);
  Trigger("Idle");
}

eng::Vector3 KvCharacter::getPratolPos() const {
  KvRandomUtil& random = KvRandomUtil::Instance();
  const auto others = FightingObjectsManager::Instance().GetOtherCharactersList(this);
  eng::Vector3 centre{0, 0, 0};
  if (!others.empty()) {
    // The last entry, the main player, is drawn only when it is the only one.
    const int n = static_cast<int>(others.size());
    // Range leaves out its upper bound: with four entries it draws 1 to 3, giving indexes 0 to 2.
    // With one entry it yields 1, so index 0.
    if (KvCharacter* chosen = others[static_cast<std::size_t>(random.Range(1, n) - 1)].get()) {
      centre = chosen->GetPosition();
    }
  }
  const float r = static_cast<float>(random.Range(15, 25));
  const float b = static_cast<float>(random.Range(0, 360));
  const eng::Vector3 own = GetPosition();
  const eng::Vector3 v = own - centre;
  const eng::Vector3 w = centre + eng::AngleAxis(b, eng::vec3::up) * (v - centre);
  // Normalizing w keeps just its direction, so the point lies r units from the character however
  // far away centre is.
  return own + eng::Normalized(w) * r;
}

bool KvCharacter::HasEnemyInVision() const {
  // Walls do not count here, but they do in LockATarget. With Vision 10, an enemy 6 units off
  // behind a wall is seen, as 36 is within 100, yet not locked, as 36 + 80 exceeds it.
  return !FightingObjectsManager::Instance().GetEnemysInRange(this, Vision).empty();
}

bool KvCharacter::LockATarget() {
  SetAtkTarget(FightingObjectsManager::Instance().GetNearestEnemy(this, Vision));
  return AtkTarget() != nullptr;
}

// The result is not put into actionDic; keeping it is up to the caller. Types without a case get a
// plain BaseAction.
std::shared_ptr<BaseAction> KvCharacter::createAction(ActionType type) {
  switch (type) {
    case ActionType::Dead: return std::make_shared<DeadAction>(type, this);
    case ActionType::TowardTarget: return std::make_shared<TowardTargetAction>(type, this);
    case ActionType::Attack: return std::make_shared<AttackAction>(type, this);
    case ActionType::FoundAtkPos: return std::make_shared<FoundAtkPosAction>(type, this);
    case ActionType::Patrol: return std::make_shared<PatrolAction>(type, this);
    case ActionType::Idle: return std::make_shared<IdleAction>(type, this);
    case ActionType::LockTarget: return std::make_shared<LockTargetAction>(type, this);
    case ActionType::Revive: return std::make_shared<ReviveAction>(type, this);
    case ActionType::MoveToAtkRange: return std::make_shared<MoveToAtkRangeAction>(type, this);
    case ActionType::Move: return CreateMoveAction();
    default: return std::make_shared<BaseAction>(type, this);
  }
}

std::shared_ptr<BaseAction> KvCharacter::CreateMoveAction() {
  // Walking by input needs a player; any other character stands still.
  eng::Log::Error("KvCharacter " + object().name() + ": only a player walks by input");
  return std::make_shared<BaseAction>(ActionType::Move, this);
}

void KvCharacter::initHpHar(HpBarType kind) {
  // The bar hangs at the controller's height; a character without a controller gets it at its
  // position plus HpOffset.
  const float height = MyCharCtrl ? MyCharCtrl->height() : 0;
  HpBar& bar = HpManager::Instance().GetHpBar(transform(), eng::Vector3{0, height, 0} + HpOffset(), kind);
  myHpBar = &bar;
  bar.Show();
  bar.Reast(1);
  bar.SetHp(1);
}

void KvCharacter::updateHpBar(int beforeHp, int afterHp) {
  if (!myHpBar) {
    const float height = MyCharCtrl ? MyCharCtrl->height() : 0;
    myHpBar = &HpManager::Instance().GetHpBar(transform(), eng::Vector3{0, height, 0} + HpOffset(), HpBarType::Enemy);
    myHpBar->Show();
  }
  // Without a maximum there is no fraction to show: the bar reads empty.
  const float max = static_cast<float>(MaxHp());
  // Both values become float before dividing, as 150 / 200 in integers would be 0. With MaxHp 200,
  // a drop from 150 to 100 passes 0.75 first, then 0.5.
  myHpBar->Reast(max > 0 ? static_cast<float>(beforeHp) / max : 0);
  myHpBar->SetHp(max > 0 ? static_cast<float>(afterHp) / max : 0);
}

void KvCharacter::UpdateCurrentAction(float tick) {
  std::shared_ptr<BaseAction> running = curAction;
  if (running) running->Update(tick);
}

void KvCharacter::MakeSkillView(std::vector<std::string> skills) {
  const std::string id = std::to_string(creationId());
  object().SetName(object().name() + "_" + id);
  eng::Object& view = engine().CreateObject("SkillView" + id);
  view.transform().SetParent(FightingObjectsManager::Instance().SkillViewRoot.get(), true);
  skillActionGo = &view;
  SkillView& caster = view.AddComponent<SkillView>();
  caster.Init(std::move(skills));
  MySkillAction = &caster;
}
