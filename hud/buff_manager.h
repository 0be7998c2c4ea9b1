// The buff-tip strip: one icon per harmful buff on the local player. The
// role sends a show code when a debuff starts, a hide code when it ends and
// 0 when all are cleared.
#pragma once

#include "engine/base/ref.h"
#include "hud/base_ui.h"

namespace eng {
class Object;
}

class BuffManager : public BaseUI {
 public:
  void CloseAllBuff();
  // "ShowBuffTip_0i": 0 hides all; 1/2 hunger, 3/4 poisoning, 5/6
  // dizziness, 7/8 blinding, 9/10 slowing, 11/12 broken tendon, odd shows,
  // even hides; any other code changes nothing.
  void eh_Buff(int code);

  eng::Ref<eng::Object> HungerBuff;
  eng::Ref<eng::Object> poisoningBuff;
  eng::Ref<eng::Object> chaosBuff;
  eng::Ref<eng::Object> growBuff;
  eng::Ref<eng::Object> shiHuaBuff;
  eng::Ref<eng::Object> BrokenTendon;

 protected:
  void addEventListener() override;
  void removeEventListener() override;
};
