// The places a following camera may take, from behind the player up to
// straight above it, and the first of them with a clear view of the player.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace follow {

using CheckPoints = std::array<eng::Vector3, 5>;

// 0 is `stand`, 4 is `above`, 1 to 3 lie at a quarter, a half and three
// quarters of the way between them.
CheckPoints Make(const eng::Vector3& stand, const eng::Vector3& above);

// The first checkpoint from which a ray toward `target`, at most `rayLength`
// long, hits nothing on the layer `maskLayer`; none when every one is blocked.
// A layer the project does not name blocks nothing.
std::optional<eng::Vector3> FirstClear(const CheckPoints& points, const eng::Vector3& target, float rayLength,
                                       std::string_view maskLayer);

}  // namespace follow
