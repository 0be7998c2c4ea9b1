// A marker component of the hub's templates; it has no behaviour.
#pragma once

#include "engine/core/component.h"

class RandomImage : public eng::Component {};
