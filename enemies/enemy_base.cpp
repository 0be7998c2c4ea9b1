#include "enemies/enemy_base.h"

#include "app/data/fighting_networking.h"

void EnemyBase::DoDamage(int damage, int /*wallop*/, eng::Transform* /*pos*/, float /*shakeTime*/,
                         float /*shakeValue*/, bool isCrit, int /*AttackType*/) {
  // In a network game the host decides every enemy's damage.
  const FightingNetworking& net = FightingNetworking::Instance();
  if (net.isUnet && !net.isServer) return;
  if (currectHp < 1 || isInvincible || damage <= 0) return;
  const long long taken = isCrit ? 2LL * damage : damage;
  currectHp = taken >= currectHp ? 0 : currectHp - static_cast<int>(taken);
}
