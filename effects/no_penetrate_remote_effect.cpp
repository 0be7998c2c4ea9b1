#include "effects/no_penetrate_remote_effect.h"

#include <optional>

#include "actors/fighting_objects_manager.h"
#include "effects/effect_base.h"
#include "effects/hit_effect.h"
#include "effects/many_remote_effect.h"
#include "effects/pooled_copy.h"
#include "effects/tra_manager.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "level/oil_base.h"

namespace {

// The hit distance of a pellet whose launch ray met nothing: never reached.
constexpr float kNoHit = 99999;

// Sound kinds of a hit effect.
constexpr int kFleshSound = 0;
constexpr int kWallSound = 1;
constexpr int kMetalSound = 2;

}  // namespace

void NoPenetrateRemoteEffect::Init(const eng::Vector3& startPos, const eng::Vector3& startAngles,
                                   const EffectArgs& effect, ManyRemoteEffect& eba, const std::string& name) {
  transform().SetPosition(startPos);
  effectInfo = effect;
  power = effect.power;
  speed = eba.speed;
  flyTime = eba.flyTime;
  isP = eba.isPenetrate;
  effectShake = eng::Ref<EffectBase>(&eba);
  weaponName = name;
  if (std::optional<EffectBase::ShotLine> line = EffectBase::ShooterLine(effect)) {
    transform().LookAt(line->towards);
  } else if (const eng::Transform* target = FightingObjectsManager::Instance().GetShotTarget()) {
    transform().LookAt(*target);
  }
  // The spread: each pellet leaves at its own angle off the line of sight.
  transform().SetRotation(transform().rotation() * eng::Euler(startAngles));
  eng::RaycastHit hit;
  hitPending_ = eng::Physics::Raycast(transform().position(), transform().forward(), speed * flyTime,
                                      EffectBase::ShotLayerMask(), hit) &&
                hit.collider;
  hitCollider = hitPending_ ? hit.collider : eng::Ref<eng::Collider>();
  hitDelta = hitPending_ ? hit.distance / speed : kNoHit;
}

void NoPenetrateRemoteEffect::OpenEffect() {
  if (tra) tra->Open();
  time = 0;
  isFly = true;
  ShowPart(weaponEffect, true);
  if (boxCollider) boxCollider->SetEnabled(true);
}

void NoPenetrateRemoteEffect::CloseEffect() {
  ShowPart(weaponEffect, false);
  if (tra) tra->Close();
}

void NoPenetrateRemoteEffect::StopEffect() {
  ShowPart(weaponEffect, false);
  isFly = false;
  if (boxCollider) boxCollider->SetEnabled(false);
}

bool NoPenetrateRemoteEffect::Rate(int num) const { return num >= KvRandomUtil::Instance().Range(1, 101); }

void NoPenetrateRemoteEffect::FixedUpdate() {
  if (!isFly) return;
  const float step = eng::Time::deltaTime();
  time += step;
  if (time > flyTime) {
    ShowPart(weaponEffect, false);
    if (boxCollider) boxCollider->SetEnabled(false);
    isFly = false;
  }
  transform().SetPosition(transform().position() + transform().forward() * (speed * step));
  if (!hitPending_) return;
  eng::Collider* target = hitCollider.get();
  if (!target || !target->enabled() || !target->object().activeInHierarchy()) {
    // What the launch ray met was destroyed or put away on the way (a barrel
    // that blew up, an enemy back in its pool): nothing to hit.
    hitPending_ = false;
    hitCollider = {};
    return;
  }
  hitDelta -= step;
  // The ray was exactly as long as the flight, so a hit still pending at the
  // flight's last step lies within it; summing the steps may fall just short.
  if (hitDelta > 0 && isFly) return;
  hitPending_ = false;
  hitCollider = {};
  onHitSuc(*target);
}

void NoPenetrateRemoteEffect::onHitSuc(eng::Collider& other) {
  const bool enemy = other.CompareTag("T_Enemy");
  const bool oil = other.CompareTag("T_Oil");
  const bool wall = other.CompareTag("T_Collider");
  const bool metal = other.CompareTag("T_ColliderMetal");
  if (!enemy && !oil && !wall && !metal) return;
  if (!isP) StopEffect();
  const eng::Vector3 front = colliderPos ? colliderPos->position() : transform().position();
  if (wall || metal) {
    if (isP && weaponName != "Flamethrower") StopEffect();
    ShowHit(front, wall ? kWallSound : kMetalSound, 0);
    return;
  }
  if (oil) {
    ShowHit(front, kMetalSound, 0);
    if (OilBase* barrel = EffectBase::OilOf(other)) barrel->DoDamageBoom();
    return;
  }
  EnemyBase* target = EffectBase::EnemyOf(other);
  if (!target) return;
  const eng::Vector3 at = target->hitPos ? target->hitPos->position() : target->transform().position();
  ShowHit(at, kFleshSound, target->GetMonsterArgs().BloodColorIndex);
  const EffectBase* volley = effectShake.get();
  target->DoDamage(power, effectInfo.wallop, &transform(), volley ? volley->hitShakeTime : 0,
                   volley ? volley->hitShakeValue : 0, Rate(effectInfo.critRate), 0);
}

void NoPenetrateRemoteEffect::ShowHit(const eng::Vector3& at, int soundKind, int variant) const {
  const std::string poolName = weaponName + "HitEffect";
  const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(poolName);
  if (!pool) return;
  eng::Ref<eng::Object> shown = pool->Spawn();
  if (!shown) return;
  shown->transform().SetPosition(at);
  if (effectInfo.playerTransform) shown->transform().SetRotation(effectInfo.playerTransform->rotation());
  HitEffect* hit = shown->GetComponent<HitEffect>();
  if (!hit) {
    // Held out of its pool it would never come back: return it at once.
    eng::Log::Error("Effect \"" + poolName + "\": the template has no HitEffect; the hit shows nothing");
    pool->Unspawn(shown);
    return;
  }
  hit->OpenEffect(soundKind, variant);
}
