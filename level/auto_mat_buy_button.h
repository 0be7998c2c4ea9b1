// The HUD's vending buy button with its cool-down fill.
#pragma once

#include "engine/core/component.h"

namespace eng {
class Object;
}

class AutoMatBuyButton : public eng::Component {
 public:
  void Init() {}
  void Show(eng::Object* machine) { (void)machine; }
  void Close() {}
  void CDStart() {}
  void CDEnd() {}
  void LV1() {}
  void LV2() {}
  void LV3() {}
};
