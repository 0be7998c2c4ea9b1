/*
 * Attaches a firing effect to the weapon, schedules its return and plays a random sound. The
 * arguments are checked before anything is changed, so a refused spawn leaves the copy's parent
 * and name untouched; OnUnSpawn undoes the attachment.
 */
#include "effects/role_self_effect.h"

#include "effects/audio_mgr.h"
#include "effects/pooled_copy.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/kv_random_util.h"

void RoleSelfEffect::OnSpawn(const std::any& args) {
  const EffectArgs* given = std::any_cast<EffectArgs>(&args);
  if (!given) return RefuseSpawn(object(), m_Name, "spawned without shot arguments");
  eng::Transform* weapon = given->weaponTransform.get();
  if (!weapon) return RefuseSpawn(object(), m_Name, "spawned without a weapon to sit on");
  effectArgs = *given;
  weaponName = effectArgs.effectName;
  // This doubles as the pool name that RefuseSpawn uses, so it must match the pool the copy came
  // from.
  m_Name = effectArgs.effectName + "SelfEffect";
  object().SetName(m_Name);
  transform().SetParent(weapon, false);
  transform().SetLocalPosition({0, 0, 0});
  transform().SetLocalEulerAngles(isAngle ? -effectArgs.effectAngle : eng::Vector3{0, 0, 0});
  RecyclEffect(currectRecycleTime);
  // An empty list has to return here: the pick below would index into nothing.
  if (audioPath.empty()) {
    if (!reportedSilence_)
      eng::Log::Error("RoleSelfEffect \"" + m_Name + "\": the template's audioPath is empty; it fires silently");
    reportedSilence_ = true;
    return;
  }
  // The upper bound is exclusive: with 3 ids the pick is 0, 1 or 2.
  const int pick = KvRandomUtil::Instance().Range(0, static_cast<int>(audioPath.size()));
  AudioMgr::Instance().PlayAudio(audioPath[static_cast<std::size_t>(pick)], transform().position());
}

void RoleSelfEffect::OnUnSpawn() {
  EffectBase::OnUnSpawn();
  transform().SetParent(nullptr, true);
}
