// The buff-tip strip: one icon per harmful buff on the local player.
#pragma once

#include "hud/base_ui.h"

class BuffManager : public BaseUI {
 public:
  void CloseAllBuff() {}
};
