// A monster's melee hit volume: closed until the attack opens it, and closed
// again at its first touch of a player, so one opening reaches one contact.
// Nothing opens it yet: it serves a monster attack driven by its animation.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Collider;
}  // namespace eng
class KvMonster;

class MonsterColliderAttack : public eng::Component {
 public:
  // Takes the object's collider (closed) and keeps the monster.
  void Init(KvMonster* theMonster);
  void OpenCollider();
  void CloseCollider();
  void OnTriggerEnter(eng::Collider& other) override;

  eng::Ref<eng::Collider> sc;
  eng::Ref<KvMonster> monster;
};
