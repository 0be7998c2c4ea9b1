/*
 * Fires a group of child pellets as one pooled effect. OnSpawn checks the template, hands each
 * pellet the same start position and shot arguments with its own angle, then opens them all.
 * OnUnSpawn closes them and moves them back to the local origin, ready for the next shot.
 */
#include "effects/many_remote_effect.h"

#include <cstddef>

#include "effects/no_penetrate_remote_effect.h"
#include "effects/pooled_copy.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

std::string ManyRemoteEffect::TemplateFault() const {
  if (std::string fault = FlightFault(speed, flyTime); !fault.empty()) return fault;
  if (effects.empty()) return "field effects lists no pellet";
  // Checked at every spawn: the message is only made for a fault.
  auto which = [](std::size_t i) { return "field effects[" + std::to_string(i) + "]"; };
  // OnSpawn dereferences the entries without a null test, so an empty one has to be refused here.
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const NoPenetrateRemoteEffect* pellet = effects[i].get();
    if (!pellet) return which(i) + " names no NoPenetrateRemoteEffect";
    if (!pellet->weaponEffect) return which(i) + " has no weaponEffect";
    if (!pellet->boxCollider) return which(i) + " has no boxCollider";
  }
  return {};
}

void ManyRemoteEffect::OnSpawn(const std::any& args) {
  if (!SpawnBase(args)) return;
  if (const std::string fault = TemplateFault(); !fault.empty()) {
    RefuseSpawn(object(), m_Name, fault);
    return;
  }
  penetrateNum = effectArgs.penetrateNum;
  // A count of 1 gives false, 2 or more gives true.
  isPenetrate = penetrateNum > 1;
  const eng::Vector3 from = transform().position();
  for (std::size_t i = 0; i < effects.size(); ++i) {
    // Pellets beyond the end of startAngle get a zero angle: with 5 pellets and 3 angles, the ones
    // at index 3 and 4.
    const eng::Vector3 angle = i < startAngle.size() ? startAngle[i] : eng::Vector3{0, 0, 0};
    effects[i]->Init(from, angle, effectArgs, *this, weaponName);
  }
  // A second loop, so that every pellet is initialised before the first one opens.
  for (const eng::Ref<NoPenetrateRemoteEffect>& pellet : effects) {
    pellet->object().SetActive(true);
    pellet->OpenEffect();
  }
}

void ManyRemoteEffect::OnUnSpawn() {
  EffectBase::OnUnSpawn();
  for (const eng::Ref<NoPenetrateRemoteEffect>& pellet : effects) {
    if (!pellet) continue;
    pellet->CloseEffect();
    pellet->object().SetActive(false);
    pellet->transform().SetLocalPosition({0, 0, 0});
  }
}
