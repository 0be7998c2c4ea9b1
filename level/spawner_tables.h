// The spawner's difficulty and loot tables: how the odds climb each day, the
// caps on the days that replace them, which coin or gem a kill drops and
// what each coin or gem is worth. Plain functions of their inputs, so the
// spawner and the coin read the same rows and tests read them directly.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "app/data/game_enums.h"

namespace spawner {

// The daily rise of the three odds and the ceiling each rises up to (an
// odds value at or below its ceiling rises by its step).
struct OddsStep {
  int ordinary, ordinaryCeiling;
  int elite, eliteCeiling;
  int boss, bossCeiling;
};
// Network survival steps by the players in the match (1 to 4); every other
// mode, and any other count, steps as a single player.
OddsStep OddsStepFor(GameMode mode, int players);

struct Caps {
  int ordinary, elite, boss;
};
// The caps that replace the spawner's on the days 1, 3, 5, 8, 10, 13, 15 and
// 18; none on any other day (the caps stay).
std::optional<Caps> DayCaps(int day, GameMode mode, int players);
// The caps at set-up: single player 30/3/0, network 200·n + 200 / 10·n + 10
// / 0 with 1 to 4 players; none for any other count (the template's stay).
std::optional<Caps> StartCaps(bool network, int players);

// The coin or gem a kill of a monster of `level` (1 to 9) drops for the draw
// r of 1..100; none when r falls outside every band of the level.
std::optional<GoldType> DropFor(int level, int r);

// The value range of a coin or gem, lower bound included, upper excluded;
// none for a value outside the nine kinds.
std::optional<std::pair<int, int>> GoldValueRange(GoldType type);
// The pool (and template name) of a kind, "Gold_XS" ... "Gem_XL"; empty for
// a value outside the nine kinds.
std::string_view GoldPoolName(GoldType type);
bool IsGem(GoldType type);

}  // namespace spawner
