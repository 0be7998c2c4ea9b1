// The weapon picker for one slot: upgrade with gold (levels 1 to 5), equip,
// unlock with gems, try by video.
#pragma once

#include "engine/core/component.h"

class MainWeaponPrefab;

class SelectWeapon : public eng::Component {
 public:
  void Init(MainWeaponPrefab* showcase);
  void OpenPanel(int slot);
  void UpdatePriceColor();
};
