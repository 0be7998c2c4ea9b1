// Stand-in bodies until the enemy controller lands.
#include "enemies/ai_enemy_abs.h"

#include "enemies/enemy_base.h"

void AI_EnemyAbs::InitController(const MonsterArgs&) {}
void AI_EnemyAbs::Hit() {}
void AI_EnemyAbs::Repel(eng::Transform&, float) {}
void AI_EnemyAbs::Dead() {}
