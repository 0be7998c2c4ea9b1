#include "enemies/ai_enemy_e.h"

#include "enemies/enemy_skill_a.h"

void AI_Enemy_E::InitController(const MonsterArgs& info) { AI_EnemyAbs::InitController(info); }
void AI_Enemy_E::Deading() { AI_EnemyAbs::Deading(); }
void AI_Enemy_E::OpenBoomAudio(int, eng::Transform&) {}
void AI_Enemy_E::FixedUpdate() {}
void AI_Enemy_E::Attack1(int) {}
void AI_Enemy_E::Attack2(int) {}
void AI_Enemy_E::NetDeading() {}
void AI_Enemy_E::NetSendDeading() {}
