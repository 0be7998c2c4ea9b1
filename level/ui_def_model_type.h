// The tower-defence mode's controller and HUD panel: countdown, waves, gold
// per wave, level-up offers, messages and the ammo station's reload ring.
#pragma once

#include "engine/core/component.h"

class EnemyFactoryManager;

class UIDefModelType : public eng::Component {
 public:
  void Init() {}
  void SetEnemyFactoryManger(EnemyFactoryManager* enemyF) { enemyFactoryManger = enemyF; }
  int GetWave() const { return 0; }
  int GetRewardGold() const { return 0; }
  // The defence music up to 0.3 over 10 s, at the end of the intro.
  void OpenMisic() {}

  EnemyFactoryManager* enemyFactoryManger = nullptr;
};
