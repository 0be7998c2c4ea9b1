/*
 * Answers difficulty and loot questions from constant tables. The odds and cap lookups choose a
 * row by mode or day and a column by player count less one. The loot lookups turn a monster level
 * and a draw into a GoldType, whose integer value then indexes both the value ranges and the pool
 * names. No call changes shared state, so order does not matter.
 */
#include "level/spawner_tables.h"

#include <array>
#include <vector>

namespace spawner {
namespace {

// Odds standing exactly at a ceiling still take one more step, so 95, 45 and 9 end at 100, 50 and
// 10.
constexpr OddsStep kSingleStep{5, 95, 5, 45, 1, 9};
// Network survival with 1 to 4 players.
constexpr std::array<OddsStep, 4> kNetworkSteps{{
    {20, 380, 20, 180, 4, 36},
    {30, 570, 30, 270, 6, 54},
    {40, 760, 40, 360, 8, 72},
    {50, 950, 50, 450, 10, 90},
}};

struct DayRow {
  int day;
  Caps single;
  std::array<Caps, 4> players;  // 1 to 4 players in network survival
  Caps otherCount;
};
// Rows are found by their day field, not by position. Day 8 with 3 players in network survival
// gives 1080, 144 and 5.
constexpr std::array<DayRow, 8> kDayCaps{{
    {1, {35, 4, 0}, {{{440, 40, 0}, {660, 60, 0}, {880, 80, 1}, {1100, 100, 2}}}, {110, 10, 0}},
    {3, {40, 6, 1}, {{{480, 60, 1}, {720, 90, 1}, {960, 120, 2}, {1200, 150, 3}}}, {120, 15, 1}},
    {5, {45, 8, 1}, {{{520, 60, 2}, {780, 90, 2}, {1040, 120, 3}, {1300, 150, 3}}}, {130, 15, 1}},
    {8, {50, 10, 2}, {{{540, 72, 2}, {810, 108, 3}, {1080, 144, 5}, {1350, 180, 5}}}, {135, 18, 2}},
    {10, {55, 12, 2}, {{{560, 80, 3}, {840, 120, 4}, {1120, 160, 5}, {1400, 200, 6}}}, {140, 20, 2}},
    {13, {60, 14, 3}, {{{580, 100, 3}, {870, 150, 5}, {1160, 200, 7}, {1450, 250, 7}}}, {145, 25, 3}},
    {15, {65, 16, 3}, {{{600, 120, 4}, {900, 180, 6}, {1200, 240, 7}, {1500, 300, 8}}}, {150, 30, 3}},
    {18, {70, 18, 5}, {{{640, 160, 5}, {960, 240, 7}, {1280, 320, 9}, {1600, 400, 10}}}, {160, 40, 5}},
}};

bool KnownCount(int players) { return players >= 1 && players <= 4; }

// A band of draws [from, to] and what it drops.
struct Band {
  int from, to;
  GoldType type;
};

}  // namespace

// The count is checked before the subtraction, which keeps the index within 0 to 3.
OddsStep OddsStepFor(GameMode mode, int players) {
  if (mode != GameMode::Wifi_Survival || !KnownCount(players)) return kSingleStep;
  return kNetworkSteps[static_cast<std::size_t>(players - 1)];
}

// Mode is tested before the count, so outside network survival the player count has no effect.
std::optional<Caps> DayCaps(int day, GameMode mode, int players) {
  for (const DayRow& row : kDayCaps) {
    if (row.day != day) continue;
    if (mode != GameMode::Wifi_Survival) return row.single;
    if (!KnownCount(players)) return row.otherCount;
    return row.players[static_cast<std::size_t>(players - 1)];
  }
  return std::nullopt;
}

// Three network players start with 800, 40 and 0.
std::optional<Caps> StartCaps(bool network, int players) {
  if (!network) return Caps{30, 3, 0};
  if (!KnownCount(players)) return std::nullopt;
  return Caps{200 * players + 200, 10 * players + 10, 0};
}

std::optional<GoldType> DropFor(int level, int r) {
  using G = GoldType;
  // The last band of levels 8 and 9 takes every draw the others leave.
  static const std::array<std::vector<Band>, 10> kBands{{
      {},
      {{1, 15, G::S}},
      {{1, 20, G::S}},
      {{1, 25, G::S}},
      {{1, 10, G::M}},
      {{1, 20, G::M}},
      {{1, 1, G::L}, {51, 65, G::M}},
      {{1, 1, G::XL}, {34, 38, G::L}, {67, 75, G::M}},
      {{1, 1, G::GemL}, {26, 27, G::GemS}, {51, 55, G::XXL}, {76, 80, G::XL}, {1, 100, G::L}},
      {{1, 1, G::GemXL}, {34, 38, G::GemL}, {67, 85, G::XXL}, {1, 100, G::XL}},
  }};
  if (level < 1 || level > 9 || r < 1 || r > 100) return std::nullopt;
  // The first match wins, so the 1 to 100 bands must stay last. At level 8 a draw of 26 gives
  // GemS, while 30 passes the narrow bands and gives L.
  for (const Band& band : kBands[static_cast<std::size_t>(level)]) {
    if (r >= band.from && r <= band.to) return band.type;
  }
  return std::nullopt;
}

std::optional<std::pair<int, int>> GoldValueRange(GoldType type) {
  // 20 is never drawn: S stops at 19 and M starts at 21.
  static constexpr std::array<std::pair<int, int>, 9> kRanges{
      {{1, 5}, {5, 20}, {21, 100}, {100, 200}, {200, 500}, {500, 1000}, {1, 10}, {10, 30}, {30, 100}}};
  // Ranges and pool names share this index, so a change to the order of GoldType must be carried
  // into both arrays.
  const int i = static_cast<int>(type);
  if (i < 0 || i > 8) return std::nullopt;
  return kRanges[static_cast<std::size_t>(i)];
}

std::string_view GoldPoolName(GoldType type) {
  static constexpr std::array<std::string_view, 9> kNames{"Gold_XS", "Gold_S", "Gold_M", "Gold_L", "Gold_XL",
                                                         "Gold_XXL", "Gem_S",  "Gem_L",  "Gem_XL"};
  const int i = static_cast<int>(type);
  if (i < 0 || i > 8) return {};
  return kNames[static_cast<std::size_t>(i)];
}

// Relies on the gem kinds holding the values 6 to 8, the last three names in GoldPoolName.
bool IsGem(GoldType type) {
  const int i = static_cast<int>(type);
  return i >= 6 && i <= 8;
}

}  // namespace spawner
