// What an airdrop crate holds, decided when it opens: a fixed base set that
// grows with the players of the match, and items rolled against what the
// players already carry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/data/game_enums.h"

struct SupplyHaulInput {
  bool net = false;  // a network match
  int players = 0;   // its players (the network player table)
  // The local player's own counts.
  int ownFood = 0;
  int ownGrenade = 0;
  int ownDrug = 0;
  // The match totals (network play).
  int matchFood = 0;
  int matchDrug = 0;
};

// The haul in the order the rows add it. `roll` draws a whole number from
// 1 to 100; it is called only for the rules that need a roll.
std::vector<propType> SupplyHaul(const SupplyHaulInput& in, const std::function<int()>& roll);

// "food 2, drink 1, ..." in kind order, for the log.
std::string DescribeHaul(const std::vector<propType>& haul);
