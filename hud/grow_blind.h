// The blinding overlay: blotches that appear on every tick of the blinding
// debuff and fade when it ends.
#pragma once

#include "hud/base_ui.h"

class GrowBlind : public BaseUI {};
