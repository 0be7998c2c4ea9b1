// The tween library in one include: the handle, eases, and every builder.
#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/text_tween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_module.h"
#include "engine/tween/value_tweens.h"
