#include "enemies/ai_enemy_c.h"

void AI_Enemy_C::InitController(const MonsterArgs& info) { AI_EnemyAbs::InitController(info); }
void AI_Enemy_C::Dead() { AI_EnemyAbs::Dead(); }
void AI_Enemy_C::Deading() { AI_EnemyAbs::Deading(); }
void AI_Enemy_C::Attack(int) {}
void AI_Enemy_C::FixedUpdate() {}
void AI_Enemy_C::NetDeading() {}
void AI_Enemy_C::NetSendDeading() {}
