// Death, and the self-destruct: the body glows towards `red` for the row's
// SelfBoomTime, then bursts and hurts the first player in range.
//
// The fuse belongs to the body: a body that goes back to its pool or is
// destroyed before the burst never bursts, so a reused body cannot explode
// at its next spawn point and a gone one cannot hurt anybody.
#include <memory>
#include <string>

#include "app/data/data_center.h"
#include "enemies/ai_enemy_a.h"
#include "enemies/enemy_base.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/value_tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

constexpr float kBodyStays = 3;       // seconds from the death sequence's start to the body's removal
constexpr float kShakeRange = 15;     // a target this close feels the burst

void Show(const eng::Ref<eng::Object>& look, bool shown) {
  if (look) look->SetActive(shown);
}

}  // namespace

void AI_Enemy_A::PrepareSelfBoom() {
  if (smr) {
    smr->SetEnabled(true);
    // The body's own material, made once: the fuse's glow changes no other
    // body of the kind.
    if (!mat) {
      mat = std::make_shared<eng::Material>(smr->material());
      smr->SetSharedMaterial(mat);
    }
    mat->SetShader("Legacy Shaders/Diffuse");
    mat->SetColor("_Color", eng::Color::White());
  } else {
    eng::Log::Error("AI_Enemy_A on \"" + object().name() + "\": smr is not bound; the fuse will not glow");
  }
  Show(readyEffect, false);
  Show(readyUIEffect, false);
  Show(bommEffect, false);
}

void AI_Enemy_A::Dead() {
  if (Info().IsSelfBoom == 1) {
    isDead = true;
    if (myAnim) myAnim->SetBool("IsDead", true);
    if (enemyNav) enemyNav->SetEnabled(false);
    if (myCharCtrl) myCharCtrl->SetEnabled(false);
    isAttackMove = false;
    // It stands while the fuse burns; the mini-map marker stays too.
    ChangeState(StateTypeEnum::EI, 0);
    if (mat) {
      mat->SetShader("Custom/DDRimLightSurfSingle");
      mat->SetColor("_RimColor", eng::Color::Black());
    }
    SelfBoom();
    if (IsSecondBurstKind() && myAnim) myAnim->SetTrigger("Dead");
  } else {
    AI_EnemyAbs::Dead();
  }
  if (IsTeleportBoss()) AddDie_50010();
}

void AI_Enemy_A::SelfBoom() {
  KillFuse();
  Show(readyEffect, true);
  Show(readyUIEffect, true);
  // Without a material the fuse still burns; it only does not glow.
  fuse_ = eng::tween::To<eng::Color>(
              *this, [this] { return mat ? mat->GetColor("_RimColor") : eng::Color::Black(); },
              [this](eng::Color c) {
                if (mat) mat->SetColor("_RimColor", c);
              },
              red, Info().SelfBoomTime)
              .OnComplete(eng::Delegate<void()>::Bind(this, &AI_Enemy_A::Boom));
}

void AI_Enemy_A::KillFuse() {
  fuse_.Kill();
  fuse_ = {};
}

void AI_Enemy_A::OnDisable() {
  KillFuse();
  // A teleport cut short by the pool would otherwise hold the boss still
  // for the rest of its next life.
  isChuansongIng = false;
}

void AI_Enemy_A::OnDestroy() { KillFuse(); }

void AI_Enemy_A::Boom() {
  fuse_ = {};
  if (eyeEffect) eyeEffect->SetActive(false);
  Show(readyEffect, false);
  Show(readyUIEffect, false);
  if (smr) smr->SetEnabled(false);
  Show(bommEffect, true);
  const eng::Vector3 here = transform().position();
  if (roleTarget && eng::Distance(roleTarget->transform().position(), here) <= kShakeRange) {
    KvEventCenter::Instance().SendEvent(ev::ShakeCamera_0f_1f, Info().BoomShakeTime, 1.0f, here);
  }
  BoomSkll(IsSecondBurstKind() ? 2 : 1);
}

void AI_Enemy_A::BoomSkll(int index) {
  const EnemySkillArgs* skill = SkillFor(index, "the self-destruct burst");
  if (!skill) return;
  if (!skill->skillPos) {
    eng::Log::Error("AI_Enemy_A on \"" + object().name() + "\": enemyskills[" + std::to_string(index) +
                    "].skillPos is not bound; the burst hurts nobody");
    return;
  }
  if (!skill->boomAudio.empty() && enemyBase) enemyBase->PlayReadyOrAttackSound(skill->boomAudio, *skill->skillPos);
  HurtFirstPlayer(skill->skillPos->position(), *skill, true);
}

void AI_Enemy_A::StartDeath() {
  if (Info().IsSelfBoom != 1) {
    AI_EnemyAbs::Deading();
    return;
  }
  StartSequence(DeadIe(DataCenter::Instance().m_GameArgs.GameDay < Info().EndDay));
}

// No dead effect and no sinking: the burst is the body's end. Unlike other
// bodies, one in the film past its kind's last day is destroyed too.
eng::Sequence AI_Enemy_A::DeadIe(bool asd) {
  if (enemyBase) enemyBase->SubNumber();
  co_await eng::Seconds(kBodyStays);
  RemoveBody(asd);
}
