// What the grenade and the explosive projectiles share: showing their
// parts, checking a template's parts once when it wakes, and the blast's
// camera shake.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "effects/pooled_copy.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"

namespace eng {
class Object;
}

// The name of the first part that is missing, or empty when all are there.
std::string_view FirstMissing(std::initializer_list<std::pair<std::string_view, bool>> parts);

// Logs what is wrong with the template of `copy`, as `kind` names the
// effect ("Grenade", "BoomEffect"); `consequence` says what the game does.
void ReportTemplateFault(std::string_view kind, const eng::Object& copy, std::string_view fault,
                         std::string_view consequence);
// The same for a part the template lacks.
void ReportMissingPart(std::string_view kind, const eng::Object& copy, std::string_view part,
                       std::string_view consequence);

// "ShakeCamera_0f_1f" for the follow camera; a duration of 0 shakes nothing.
void ShakeAt(float duration, float strength, const eng::Vector3& where);
