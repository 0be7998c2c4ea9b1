// The crosshair: four arms that spread while the player moves, is hit or
// shoots, and come back.
#pragma once

#include "hud/base_ui.h"

class CorssHair : public BaseUI {};
