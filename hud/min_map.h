// The mini-map: a small map following the local player, a tap opens the big
// map; its cameras show the map's layers, which the GPS perk widens.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"

class UILevel;

class MinMap : public eng::Component {
 public:
  void Init(UILevel* ui, const std::string& n) { (void)ui, (void)n; }
  void OpenOrCloseBigMap() {}
  void CloseBigMap() {}
  void CloseBigMapNoSound() {}
  void LV1() {}
  void LV2() {}
  void LV3() {}
  bool bigMapOpen() const { return false; }
};
