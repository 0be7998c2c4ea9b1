/*
 * Carries out a character's actions over several ticks. Start passes the completion callback to
 * the base action and sets the work going; Update then watches for the end, except for an attack,
 * which waits for the skill view's report. The outcome is put into isSuccess before End is called.
 * The walking actions share one check clock and one remembered position, which Walk sets and the
 * periodic checks move on.
 */
#include "actors/character_actions.h"

#include <memory>
#include <string>

#include "actors/kv_character.h"
#include "effects/skill_view.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/transform.h"

namespace {

// Left squared, so limits compared with it are squares too: 0.5 means about 0.71 units, and 1
// means 1 unit.
float SqrDistance(const eng::Vector3& a, const eng::Vector3& b) {
  const eng::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// A moving action stuck this long has moved no more than about 0.71 units.
constexpr float kStuckSqrDistance = 0.5f;

// The position handed to Start, or the owner's own (logged) when there is none.
eng::Vector3 PositionParam(const std::any& param, const KvCharacter& owner, const char* action) {
  // The pointer form of any_cast gives null for an empty param or another type instead of
  // throwing. With the fallback and an owner that stays put, a patrol counts as arrived at its
  // first check, while FoundAtkPosAction counts as stuck and fails.
  if (const eng::Vector3* pos = std::any_cast<eng::Vector3>(&param)) return *pos;
  eng::Log::Error(std::string(action) + ": started without a position; staying put");
  return owner.GetPosition();
}

void SetTrigger(KvCharacter& owner, const char* name) {
  if (eng::Animator* animator = owner.MyAnim.get()) animator->SetTrigger(name);
}

}  // namespace

void IdleAction::Start(std::function<void(bool)> callback, const std::any& param) {
  BaseAction::Start(std::move(callback), param);
  // Only an exact float is accepted: an int or a double in param gives null, so the time is 0 and
  // the first Update ends the action.
  const float* seconds = std::any_cast<float>(&param);
  exitTime = seconds ? *seconds : 0;
  SetTrigger(*Owner, "Idle");
}

void IdleAction::Update(float tick) {
  exitTime -= tick;
  if (exitTime <= 0) {
    isSuccess = true;
    End();
  }
}

void LockTargetAction::Start(std::function<void(bool)> callback, const std::any& param) {
  BaseAction::Start(std::move(callback), param);
  SetTrigger(*Owner, "Idle");
  isSuccess = Owner->LockATarget();
  tryLockTimes = 0;
}

void LockTargetAction::Update(float) {
  if (!inRunning) return;
  // The try made in Start is not counted. Ten Updates raise the count from 0 to 10, and the
  // eleventh ends the action with the result of the tenth retry, so there are at most 11 tries.
  if (isSuccess || tryLockTimes > 9) {
    End();
    return;
  }
  isSuccess = Owner->LockATarget();
  ++tryLockTimes;
}

void TowardTargetAction::Update(float) {
  if (!inRunning) return;
  KvCharacter* target = Owner->AtkTarget();
  if (!target) {
    // The tree guards this with a target condition; a target lost meanwhile fails.
    isSuccess = false;
    End();
    return;
  }
  eng::Transform& self = Owner->transform();
  const eng::Vector3 d = target->GetPosition() - self.position();
  const eng::Vector3 forward = self.forward();
  // The height difference is left out, so a target standing higher or lower does not widen the
  // angle.
  const float angle = eng::Angle(forward, {d.x, 0, d.z});
  // The limit is wider than the 10 degree step, so a turn cannot swing past the target. From 40
  // degrees off, three Updates leave 30, 20 and 10, and the fourth succeeds.
  if (angle > 15) {
    // The sign picks the shorter way round: facing (0, 0, 1) with d = (3, 0, 0) gives 3 and a turn
    // of +10. A target exactly behind gives 0 and also turns by +10.
    const float side = forward.z * d.x - forward.x * d.z;  // y of forward x d
    self.Rotate(eng::vec3::up, side >= 0 ? 10.0f : -10.0f, eng::Space::Self);
    isSuccess = false;
    return;
  }
  isSuccess = true;
  End();
}

void CheckedMoveAction::End() {
  BaseAction::End();
  Owner->DoStopMove();
}

void CheckedMoveAction::Walk(const eng::Vector3& destination) {
  Owner->DoMoveTo(destination, 0);
  // The first stuck check measures from here; a position left from before this walk would make
  // that check meaningless.
  lastPos = Owner->GetPosition();
  checkTime = checkDelay;
}

bool CheckedMoveAction::CheckDue(float tick) {
  checkTime -= tick;
  if (checkTime > 0) return false;
  // Restarts from the full delay and drops the overshoot: with a delay of 0.5 and ticks of 0.2, a
  // check comes on every third tick, after 0.6 s.
  checkTime = checkDelay;
  return true;
}

bool CheckedMoveAction::StuckSinceLastCheck() {
  const eng::Vector3 now = Owner->GetPosition();
  const bool stuck = SqrDistance(now, lastPos) <= kStuckSqrDistance;
  // Call this once per check, since a second call would compare the position with itself and
  // report stuck. The limit is in effect a lowest speed: about 1.4 units a second with 0.5 s
  // checks, about 0.47 with 1.5 s checks.
  lastPos = now;
  return stuck;
}

void MoveToAtkRangeAction::Start(std::function<void(bool)> callback, const std::any& param) {
  BaseAction::Start(std::move(callback), param);
  const eng::Vector3 own = Owner->GetPosition();
  eng::Vector3 destination = own;
  if (KvCharacter* target = Owner->AtkTarget()) {
    const eng::Vector3 at = target->GetPosition();
    // Measured from the target back towards the owner: with the owner at x = 0, the target at x =
    // 10 and ranges 2 and 6, the goal is x = 6. An owner closer than the middle distance therefore
    // backs away.
    destination = at + eng::Normalized(own - at) * ((Owner->MinAtkRange() + Owner->MaxAtkRange()) / 2);
  }
  Walk(destination);
}

void MoveToAtkRangeAction::Update(float tick) {
  if (!inRunning || !CheckDue(tick)) return;
  // Asked before the stuck test, so an owner that already stands in range succeeds without having
  // moved.
  if (Owner->TargetInAtkRange()) {
    isSuccess = true;
    End();
  } else if (StuckSinceLastCheck()) {
    isSuccess = false;
    End();
  }
}

void FoundAtkPosAction::Start(std::function<void(bool)> callback, const std::any& param) {
  BaseAction::Start(std::move(callback), param);
  Walk(PositionParam(param, *Owner, "FoundAtkPosAction"));
}

void FoundAtkPosAction::Update(float tick) {
  if (!inRunning || !CheckDue(tick)) return;
  // Here being stuck is asked first: an owner that has hardly moved fails even if the line to the
  // target is free.
  if (StuckSinceLastCheck()) {
    isSuccess = false;
    End();
  } else if (!Owner->HasBlockBetweenAtkTarget()) {
    isSuccess = true;
    End();
  }
}

void PatrolAction::Start(std::function<void(bool)> callback, const std::any& param) {
  BaseAction::Start(std::move(callback), param);
  moveDstPos = PositionParam(param, *Owner, "PatrolAction");
  Walk(moveDstPos);
}

void PatrolAction::Update(float tick) {
  if (!inRunning || !CheckDue(tick)) return;
  // Arrival comes before the stuck test, because an owner that has reached the point and stopped
  // would otherwise fail. An enemy in sight comes last, so a blocked patrol fails even when it
  // sees one.
  if (SqrDistance(Owner->GetPosition(), moveDstPos) <= 1) {
    isSuccess = true;
    End();
  } else if (StuckSinceLastCheck()) {
    isSuccess = false;
    End();
  } else if (Owner->HasEnemyInVision()) {
    isSuccess = true;
    End();
  }
}

void AttackAction::Start(std::function<void(bool)> callback, const std::any& param) {
  BaseAction::Start(std::move(callback), param);
  SkillView* skills = Owner->MySkillAction.get();
  if (!skills) {
    eng::Log::Error("AttackAction: the owner has no skill view; the attack never ends");
    return;
  }
  // The caster outlives a replaced action: a late report must reach nothing.
  std::weak_ptr<BaseAction> self = weak_from_this();
  skills->onSkillOver = [self](bool suc) {
    if (std::shared_ptr<BaseAction> action = self.lock()) static_cast<AttackAction&>(*action).onSkillOver(suc);
  };
  // Cast only once the handler is in place, so that a skill that ends at once is still heard. The
  // action must be held by a shared_ptr, or the weak pointer is empty and the report goes nowhere.
  skills->CastSkill();
}

void AttackAction::onSkillOver(bool suc) {
  isSuccess = suc;
  End();
}

void DeadAction::Start(std::function<void(bool)> callback, const std::any& param) {
  BaseAction::Start(std::move(callback), param);
  Owner->OnDead();
}

void ReviveAction::Start(std::function<void(bool)> callback, const std::any& param) {
  BaseAction::Start(std::move(callback), param);
  SetTrigger(*Owner, "Revive");
  checkDelta = 0.5f;
  checkTimes = 0;
}

void ReviveAction::Update(float tick) {
  if (!inRunning) return;
  checkDelta -= tick;
  if (checkDelta > 0) return;
  eng::Animator* animator = Owner->MyAnim.get();
  // Tested a single time: an animator still in "Revive" means failure, with no further wait.
  // Without an animator the revival succeeds.
  isSuccess = !(animator && animator->IsName("Revive", 0));
  End();
}
