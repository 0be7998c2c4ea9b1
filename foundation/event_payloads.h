// The types that hub events carry, as the event catalogue names them. Classes
// of the engine and of the game that are written elsewhere are only declared
// here; their definitions must match these declarations (class, struct, and
// each enumeration's underlying int).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/network_id.h"
#include "engine/ui/pointer_event.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

class WeaponBase;
class RoleBase;
struct MessagInfoParams;

// The enumerators are defined by the actor and prop code; events only carry them.
enum class StateTypeEnum : int;
enum class propType : int;

// Event payloads call 32-bit integers int; every platform we build for agrees.
static_assert(sizeof(int) == sizeof(std::int32_t));
