// Whether a wall of the layer "Block" stands between two points: what hides
// characters of the actor layer from each other.
#pragma once

#include "engine/core/math.h"

// False when the scene has no "Block" layer: nothing can stand in the way.
bool HasBlockLine(const eng::Vector3& from, const eng::Vector3& to);
