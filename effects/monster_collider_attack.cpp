/*
 * Switches one collider on and off so that a single opening yields a single contact. Init finds
 * the collider and leaves it off; without one it logs, and opening and closing then do nothing.
 */
#include "effects/monster_collider_attack.h"

#include "actors/kv_monster.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

void MonsterColliderAttack::Init(KvMonster* theMonster) {
  sc = GetComponent<eng::Collider>();
  if (!sc) eng::Log::Error("MonsterColliderAttack " + object().name() + ": no collider to hit with");
  CloseCollider();
  monster = theMonster;
}

void MonsterColliderAttack::OpenCollider() {
  if (eng::Collider* c = sc.get()) c->SetEnabled(true);
}

void MonsterColliderAttack::CloseCollider() {
  if (eng::Collider* c = sc.get()) c->SetEnabled(false);
}

void MonsterColliderAttack::OnTriggerEnter(eng::Collider& other) {
  if (other.CompareTag("Player")) CloseCollider();
}
