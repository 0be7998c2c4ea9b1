// The enemy controller base, as far as the enemy actor and its attacks call
// it today: the set-up at spawn, the hurt, knock-back and death reactions,
// and the attack records. The full controller (search, chase, attack,
// removal, network replays) replaces these bodies under the same names.
#pragma once

#include <vector>

#include "actors/abs_controller.h"
#include "app/data/monster_records.h"
#include "enemies/enemy_skill_args.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class EnemyBase;
class EnemyColliderAttack;

class AI_EnemyAbs : public AbsController {
 public:
  // At every spawn, with the enemy's configuration.
  virtual void InitController(const MonsterArgs& args);
  // A hurt animation, unless an attack or hurt plays.
  virtual void Hit();
  // Pushed away from `pos` with strength `k` for a moment.
  virtual void Repel(eng::Transform& pos, float k);
  // The death animation; navigation and collider off.
  virtual void Dead();
  // Target search right after a spawn (with the player the spawner targets,
  // or none): false only when no player lies within the search radius.
  virtual bool FindPlayer(eng::Object* player);
  // An alarm at `pos`: an enemy without a target walks there.
  void ListenToPlayer(eng::Transform& pos);
  // The melee contact's first player; the contact deals no damage itself.
  virtual void DoAttack(eng::Object& go);
  // A projectile of attack `index` burst at `pos`; the variants play the
  // attack's burst sound there.
  virtual void OpenBoomAudio(int index, eng::Transform& pos);
  // Animation events: open and close the melee contact `eca`. With none
  // bound they do nothing (one warning per enemy).
  void OpenAttackCollider();
  void CloseAttackCollider();

  std::vector<EnemySkillArgs> enemyskills;  // template: one per attack
  eng::Ref<EnemyBase> enemyBase;            // the actor on the same object
  eng::Ref<eng::Object> eyeEffect;          // template: glowing eyes, may be empty
  eng::Ref<EnemyColliderAttack> eca;        // the melee contact, when something binds it

 private:
  bool ContactBound();
  bool warnedNoContact_ = false;
};
