/*
 * Looks up a grenade's power in fixed tables, by level or by film index, with the role choosing
 * one of two columns. ForLevel may return no value, which its caller has to handle; ForFilm
 * returns a number for every index.
 */
#include "hud/grenade_power.h"

#include <array>

namespace grenade_power {
namespace {

constexpr std::string_view kStrongRole = "C10011";

struct Row {
  std::string_view levels[2];
  // [perk 0..3][other roles, role C10011]; 0: the level keeps its power.
  int power[4][2];
};

constexpr std::array<Row, 6> kRows = {{
    {{"1000", "1001"}, {{150, 225}, {250, 350}, {400, 550}, {800, 1050}}},
    {{"1002", ""}, {{300, 400}, {400, 550}, {600, 750}, {1200, 1500}}},
    {{"1003", ""}, {{400, 600}, {600, 800}, {800, 1000}, {1600, 2000}}},
    {{"1004", "Net1004"}, {{500, 700}, {800, 1000}, {1000, 1200}, {2000, 2500}}},
    {{"2001", "Net2004"}, {{300, 500}, {500, 700}, {700, 900}, {2000, 2500}}},
    {{"5001", ""}, {{800, 1000}, {0, 0}, {0, 0}, {0, 0}}},
}};

}  // namespace

std::optional<int> ForLevel(std::string_view level, std::string_view role, int perk) {
  // The perk indexes the power table directly, so anything outside 0 to 3 is refused before the
  // lookup.
  if (level.empty() || perk < 0 || perk > 3) return std::nullopt;
  const int column = role == kStrongRole ? 1 : 0;
  for (const Row& row : kRows) {
    if (row.levels[0] != level && row.levels[1] != level) continue;
    // The perk table has no "1000" (the tutorial) nor "5001".
    if (perk > 0 && level == "1000") return std::nullopt;
    // Level "1002" with role C10011 and perk 2 gives 750; another role gets 600.
    const int power = row.power[perk][column];
    if (power == 0) return std::nullopt;
    return power;
  }
  return std::nullopt;
}

int ForFilm(int filmIndex, std::string_view role) {
  struct Band {
    int first, last, other, strong;
  };
  constexpr Band kBands[] = {{1, 5, 300, 450}, {6, 10, 400, 600}, {11, 15, 500, 750},
                             {16, 20, 800, 1100}, {21, 30, 1000, 1500}};
  const bool strong = role == kStrongRole;
  // Bounds are inclusive and the bands do not overlap: film 12 falls in 11 to 15 and gives 750 or
  // 500.
  for (const Band& b : kBands) {
    if (filmIndex >= b.first && filmIndex <= b.last) return strong ? b.strong : b.other;
  }
  // Reached by any index outside 1 to 30, below as well as above.
  return strong ? 2300 : 2000;
}

}  // namespace grenade_power
