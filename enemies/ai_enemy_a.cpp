#include "enemies/ai_enemy_a.h"

#include "enemies/enemy_skill_a.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

void AI_Enemy_A::InitController(const MonsterArgs& info) { AI_EnemyAbs::InitController(info); }
void AI_Enemy_A::Dead() { AI_EnemyAbs::Dead(); }
void AI_Enemy_A::Deading() { AI_EnemyAbs::Deading(); }
void AI_Enemy_A::OpenBoomAudio(int, eng::Transform&) {}
void AI_Enemy_A::FixedUpdate() {}
void AI_Enemy_A::OnDisable() {}
void AI_Enemy_A::OnDestroy() {}
void AI_Enemy_A::NetDeading() {}
void AI_Enemy_A::NetSendDeading() {}
void AI_Enemy_A::LongAttack(int) {}
void AI_Enemy_A::Attack2_50010(int) {}
void AI_Enemy_A::Attack3_50010() {}
bool AI_Enemy_A::WaitsForEntrance() const { return false; }
