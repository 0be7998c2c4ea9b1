// The weapon showcase: every weapon's display model on the weapon stand and one
// equip sound per weapon.
#pragma once

#include "engine/core/component.h"

class MainWeaponPrefab : public eng::Component {
 public:
  void Init();
};
