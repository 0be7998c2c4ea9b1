// An enemy's melee contact: a trigger collider that the enemy's animation
// events open and close (the controller's OpenAttackCollider and
// CloseAttackCollider). Its first contact with a player hands that player to
// the controller's DoAttack and closes the collider; the contact itself
// hurts nobody (enemies hurt players in melee through their area attacks).
// Nothing binds it unless the enemy's set-up calls Init.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Collider;
}
class AI_EnemyAbs;

class EnemyColliderAttack : public eng::Component {
 public:
  // Takes the object's own collider, closes it and keeps the controller.
  void Init(AI_EnemyAbs& enemy);
  // Enable / disable `sc`; unbound, they do nothing (one warning).
  void OpenCollider();
  void CloseCollider();
  void OnTriggerEnter(eng::Collider& other) override;

  eng::Ref<eng::Collider> sc;
  eng::Ref<AI_EnemyAbs> eai;

 private:
  void SetOpen(bool open);
  bool warnedUnbound_ = false;
};
