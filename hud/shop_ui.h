// The in-level shop a vending machine opens: item slots with random stock and
// prices, the ammunition refill, and the way out.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

class UILevel;

class ShopUI : public eng::Component {
 public:
  void Init(UILevel* ui) { (void)ui; }
  // A visit (the level root's OpenShop).
  void OpenShop() {}
  void CloseShop() {}
  void UpdateBuy(int i) { (void)i; }
  void AmmoMax() {}
};
