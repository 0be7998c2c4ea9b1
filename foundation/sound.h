// A scene component with no behaviour of its own: scenes carry it so that
// others can find the object that holds the sound sources.
#pragma once

#include "foundation/mb_singleton.h"

class Sound : public MBSingleton<Sound> {};
