// The floating messages: each "ShowMessage_0o" / "ShowMessage2_0o" becomes a
// line that rises and fades.
#pragma once

#include "hud/base_ui.h"

class PickInfoManager : public BaseUI {};
