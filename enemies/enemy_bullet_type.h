// The kinds of an enemy's straight projectile.
#pragma once

#include <cstdint>

enum class EnemyBulletType : std::int32_t {
  common = 0,     // stops at the first player it meets
  penetrate = 1,  // flies through players, hurting each once, and stops at a wall
  DaoDan = 2,     // a missile: bursts on a player or a wall and hurts every player near the burst
};
