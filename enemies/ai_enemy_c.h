// The lobbing enemy: its attack clip calls Attack, which throws a ball in an
// arc onto the spot where the target stands; the first player caught in the
// splash is hurt. The ball slots are used in turn (a slot advances when its
// ball lands), each with its own carrier, ball and splash.
//
// Decision step: the base's; the chase destination is refreshed every step,
// the growl every 150th frame within 16 m; the facing angle is tested before
// the cool-down, and the wind-up effect shows when an attack is decided.
#pragma once

#include <vector>

#include "enemies/ai_enemy_abs.h"

class AI_Enemy_C : public AI_EnemyAbs {
 public:
  void InitController(const MonsterArgs& info) override;
  void Dead() override;
  void Deading() override;
  // Animation event: the throw (the argument is not used).
  void Attack(int i) override;
  void FixedUpdate() override;

  // A client starts the death sequence the host started.
  void NetDeading();
  // The host tells the clients ("net_enemyC_Deading").
  void NetSendDeading();

  // Template; the three lists are parallel, their length (from effectA) the
  // number of slots.
  eng::Ref<eng::Object> readyEffect;                // wind-up, shown when an attack is decided
  std::vector<eng::Ref<eng::Object>> effectA;       // balls, children of their carriers
  std::vector<eng::Ref<eng::Object>> effectAPos;    // carriers
  eng::Ref<eng::Transform> startPos;                // the carriers' home
  std::vector<eng::Ref<eng::Object>> effectB;       // splashes
  float timeOrSpeed = 1;                            // flight seconds
  bool isCurve = false;                             // throws at all
  int effectIndex = 0;                              // the next throw's slot
};
