// Stand-in bodies until the enemy controller lands.
#include "enemies/ai_enemy_abs.h"

#include "enemies/enemy_base.h"
#include "enemies/enemy_collider_attack.h"
#include "engine/base/log.h"
#include "engine/core/object.h"

void AI_EnemyAbs::InitController(const MonsterArgs&) {}
void AI_EnemyAbs::Hit() {}
void AI_EnemyAbs::Repel(eng::Transform&, float) {}
void AI_EnemyAbs::Dead() {}
bool AI_EnemyAbs::FindPlayer(eng::Object*) { return false; }
void AI_EnemyAbs::ListenToPlayer(eng::Transform&) {}
void AI_EnemyAbs::DoAttack(eng::Object&) {}
void AI_EnemyAbs::OpenBoomAudio(int, eng::Transform&) {}

bool AI_EnemyAbs::ContactBound() {
  if (eca) return true;
  if (!warnedNoContact_) {
    warnedNoContact_ = true;
    eng::Log::Warning("AI_EnemyAbs on \"" + object().name() + "\": no contact collider bound; contact attacks stay off");
  }
  return false;
}

void AI_EnemyAbs::OpenAttackCollider() {
  if (ContactBound()) eca->OpenCollider();
}

void AI_EnemyAbs::CloseAttackCollider() {
  if (ContactBound()) eca->CloseCollider();
}
