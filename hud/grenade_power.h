// The grenade's blast power by level, role and perk level. The role
// "C10011" throws harder; a level the tables do not name keeps the power it
// has (200 from creation, so boss challenges throw with 200).
#pragma once

#include <optional>
#include <string_view>

namespace grenade_power {

// 0: the level's own power (at set-up); 1 to 3: the perk levels.
std::optional<int> ForLevel(std::string_view level, std::string_view role, int perk);
// A story level's power by its film index.
int ForFilm(int filmIndex, std::string_view role);

}  // namespace grenade_power
