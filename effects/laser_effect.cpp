/*
 * Flies a pooled bolt forward until its time runs out or its trigger meets something that stops
 * it. OnSpawn checks the template before it sets isFly, and FixedUpdate moves the bolt and counts
 * its time only while that flag is set. A hit clears the flag, so the timed return below no longer
 * applies to a bolt that has struck.
 */
#include "effects/laser_effect.h"

#include "app/data/data_center.h"
#include "effects/pooled_copy.h"
#include "enemies/enemy_base.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "foundation/pool_base.h"
#include "level/oil_base.h"

std::string LaserEffect::TemplateFault() const {
  if (std::string fault = FlightFault(speed, flyTime); !fault.empty()) return fault;
  if (!boxCollide) return "field boxCollide names no collider";
  return {};
}

void LaserEffect::OnSpawn(const std::any& args) {
  if (!SpawnBase(args)) return;
  if (const std::string fault = TemplateFault(); !fault.empty()) {
    isFly = false;
    RefuseSpawn(object(), m_Name, fault);
    return;
  }
  time = 0;
  // The last flight's hit or timeout switched the trigger off, so a reused copy needs it on again.
  boxCollide->SetEnabled(true);
  isFly = true;
}

void LaserEffect::OnUnSpawn() {
  EffectBase::OnUnSpawn();
  ShowPart(hitEffect, false);
}

void LaserEffect::FixedUpdate() {
  if (!isFly || !DataCenter::Instance().m_GameArgs.isStart) return;
  const float step = eng::Time::deltaTime();
  time += step;
  if (time > flyTime) {
    if (boxCollide) boxCollide->SetEnabled(false);
    isFly = false;
    PoolBase::Instance().SubUnSpawn(m_Name, eng::Ref<eng::Object>(&object()));
    return;
  }
  // At speed 40 and a step of 0.02 s the bolt advances 0.8 m.
  transform().SetPosition(transform().position() + transform().forward() * (speed * step));
}

void LaserEffect::OnTriggerEnter(eng::Collider& other) {
  const bool enemy = other.CompareTag("T_Enemy");
  const bool oil = other.CompareTag("T_Oil");
  // "T_Metal", not the wall's "T_ColliderMetal": the bolt passes metal walls.
  if (!enemy && !oil && !other.CompareTag("T_Collider") && !other.CompareTag("T_Metal")) return;
  // With the trigger off, the stopped bolt does not go on striking while its hit effect is shown.
  // This happens for every accepted tag, even when no EnemyBase or OilBase is found behind it.
  if (boxCollide) boxCollide->SetEnabled(false);
  isFly = false;
  if (hitEffect) {
    hitEffect->SetActive(true);
    if (effectArgs.playerTransform) hitEffect->transform().SetRotation(effectArgs.playerTransform->rotation());
  }
  if (enemy) {
    if (EnemyBase* target = EnemyOf(other)) {
      target->DoDamage(effectArgs.power, effectArgs.wallop, &transform(), 0, 0, Rate(effectArgs.critRate), 0);
    }
  } else if (oil) {
    if (OilBase* barrel = OilOf(other)) barrel->DoDamageBoom();
  }
}
