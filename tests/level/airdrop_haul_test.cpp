// What an airdrop crate holds: the fixed items by the players of the match
// and the rolled ones against what the players carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "level/supply_haul.h"

namespace {

using P = propType;

// Rolls from a script (then 100, which passes only a 100 % rule), counted.
struct Rolls {
  // Results are handed out in call order, so a script has to follow the order in which the haul
  // asks for rolls.
  std::vector<int> script;
  std::size_t used = 0;
  // The count goes on past the end of the script, so an unexpected extra roll shows up in `used`
  // instead of passing unnoticed.
  int operator()() { return used < script.size() ? script[used++] : (++used, 100); }
};

int Count(const std::vector<P>& haul, P kind) { return static_cast<int>(std::count(haul.begin(), haul.end(), kind)); }

// A low count adds an item without a roll, a higher one needs a roll at or below a chance, and a
// high one may skip the roll. In the first row 1 food and 2 grenades are added freely, medicine
// passes with 20, and drink and battery fail with 11, so three rolls are used. Expected hauls are
// compared in order: fixed items first, then the rolled ones.
TEST(AirdropHaul, TheRowsAddWhatTheCountsAndRollsAllow) {
  struct Case {
    const char* what;
    SupplyHaulInput in;
    std::vector<int> rolls;
    std::vector<P> haul;
    std::size_t rollsUsed;
  };
  // Neighbouring rows pin both sides of a chance, such as medicine passing at 20 and failing at
  // 21. A match of one player is more generous than single play: 6 grenades fail with 21 alone but
  // pass with 40 there. From two to four players the last two inputs, the match totals of food and
  // medicine, take over.
  const Case cases[] = {
      {"single, 1 food 2 grenades 0 medicine, medicine rolled 20", {false, 0, 1, 2, 0}, {20, 11, 11},
       {P::Ammo, P::Drink, P::Battery, P::Food, P::Grenade, P::Drug}, 3},
      {"single, 1 food 2 grenades 0 medicine, medicine rolled 21", {false, 0, 1, 2, 0}, {21, 11, 11},
       {P::Ammo, P::Drink, P::Battery, P::Food, P::Grenade}, 3},
      {"single, 4 food: the food rule neither adds nor rolls", {false, 0, 4, 2, 0}, {1, 1, 1},
       {P::Ammo, P::Drink, P::Battery, P::Grenade, P::Drug, P::Drink, P::Battery}, 3},
      {"single, 3 food rolled 30", {false, 0, 3, 2, 0}, {30, 100, 100, 100},
       {P::Ammo, P::Drink, P::Battery, P::Food, P::Grenade}, 4},
      {"single, 6 grenades rolled 20", {false, 0, 5, 6, 0}, {20, 100, 100, 100},
       {P::Ammo, P::Drink, P::Battery, P::Grenade}, 4},
      {"single, 6 grenades rolled 21", {false, 0, 5, 6, 0}, {21, 100, 100, 100}, {P::Ammo, P::Drink, P::Battery}, 4},
      {"single, 4 grenades rolled 50", {false, 0, 5, 4, 0}, {50, 100, 100, 100},
       {P::Ammo, P::Drink, P::Battery, P::Grenade}, 4},
      {"single, 2 medicine rolled 2 then 10 and 10", {false, 0, 5, 0, 2}, {2, 10, 10},
       {P::Ammo, P::Drink, P::Battery, P::Grenade, P::Drug, P::Drink, P::Battery}, 3},
      {"single, 2 medicine rolled 3", {false, 0, 5, 0, 2}, {3, 11, 11}, {P::Ammo, P::Drink, P::Battery, P::Grenade}, 3},
      {"one-player match, 6 grenades rolled 40", {true, 1, 5, 6, 0}, {40, 100, 100, 100},
       {P::Ammo, P::Drink, P::Battery, P::Grenade}, 4},
      {"one-player match, 3 food rolled 60, medicine 40, drink and battery 20", {true, 1, 3, 0, 0}, {60, 40, 20, 20},
       {P::Ammo, P::Drink, P::Battery, P::Food, P::Grenade, P::Drug, P::Drink, P::Battery}, 4},
      {"two players, food total 3: no food roll", {true, 2, 0, 0, 0, 3, 0}, {70, 80, 80, 75},
       {P::Ammo, P::Drink, P::Battery, P::Food, P::Food, P::Grenade, P::Drug, P::Drink, P::Battery, P::Ammo}, 4},
      {"two players, food total 2 rolled 50, medicine total 3 rolled 13", {true, 2, 0, 0, 0, 2, 3}, {50, 13, 81, 81, 76},
       {P::Ammo, P::Drink, P::Battery, P::Food, P::Food, P::Grenade, P::Food}, 5},
      {"three players, 3 medicine: added without a roll", {true, 3, 0, 0, 0, 6, 3}, {100, 100, 100},
       {P::Ammo, P::Ammo, P::Drink, P::Drink, P::Battery, P::Battery, P::Food, P::Food, P::Grenade, P::Drug}, 3},
      {"three players, 4 medicine rolled 30", {true, 3, 0, 0, 0, 5, 4}, {81, 30, 11, 11, 51},
       {P::Ammo, P::Ammo, P::Drink, P::Drink, P::Battery, P::Battery, P::Food, P::Food, P::Grenade, P::Drug}, 5},
      {"five players: the single rolls, nothing fixed", {true, 5, 0, 0, 0}, {100, 100, 100},
       {P::Food, P::Grenade}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rolls rolls{c.rolls};
    // Passed by reference so that the rolls made inside are counted in this object and not in a
    // copy.
    EXPECT_EQ(SupplyHaul(c.in, std::ref(rolls)), c.haul);
    EXPECT_EQ(rolls.used, c.rollsUsed);
  }
}

// The fixed items make 11: 2 ammo, 2 drink, 2 battery, 3 food, 1 grenade and 1 medicine. Up to
// five more can follow, so rolls of 1 with nothing carried give 16, while 8 food and 5 medicine
// close one of the five and give 15.
TEST(AirdropHaul, FourPlayersFindElevenToSixteenPickUps) {
  struct Case {
    int food, drug, roll;
    std::size_t size;
  };
  const Case cases[] = {{0, 0, 100, 11}, {0, 0, 1, 16}, {8, 5, 1, 15}, {8, 5, 16, 14}, {7, 4, 31, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.food) + " food, " + std::to_string(c.drug) + " medicine, rolls " + std::to_string(c.roll));
    // One value serves each roll, so a row's result does not depend on the order of the rolls.
    Rolls rolls{std::vector<int>(6, c.roll)};
    const std::vector<P> haul = SupplyHaul({true, 4, 0, 0, 0, c.food, c.drug}, std::ref(rolls));
    EXPECT_EQ(haul.size(), c.size);
    EXPECT_GE(Count(haul, P::Food), 3);
    EXPECT_GE(Count(haul, P::Ammo), 2);
  }
}

// High totals and rolls of 100 shut off the additions, which leaves the fixed items alone: 6 for
// two players, 9 for three and 11 for four.
TEST(AirdropHaul, TeamCratesHoldTheirFixedItemsWhateverTheRolls) {
  struct Case {
    int players;
    int ammo, drink, battery, food, grenade, drug;
  };
  const Case cases[] = {{2, 1, 1, 1, 2, 1, 0}, {3, 2, 2, 2, 2, 1, 0}, {4, 2, 2, 2, 3, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players);
    Rolls rolls{std::vector<int>(6, 100)};
    // Enough in the match that no count test adds anything on its own.
    const std::vector<P> haul = SupplyHaul({true, c.players, 0, 0, 0, 20, 20}, std::ref(rolls));
    EXPECT_EQ(Count(haul, P::Ammo), c.ammo);
    EXPECT_EQ(Count(haul, P::Drink), c.drink);
    EXPECT_EQ(Count(haul, P::Battery), c.battery);
    EXPECT_EQ(Count(haul, P::Food), c.food);
    EXPECT_EQ(Count(haul, P::Grenade), c.grenade);
    EXPECT_EQ(Count(haul, P::Drug), c.drug);
  }
}

// Kinds appear in the line's own order, not the haul's: food comes before ammo although ammo was
// first in the list. Kinds that are absent are left out, and an empty haul still gives a word.
TEST(AirdropHaul, TheLogLineCountsEachKind) {
  EXPECT_EQ(DescribeHaul({P::Ammo, P::Food, P::Ammo}), "food 1, ammo 2");
  EXPECT_EQ(DescribeHaul({}), "nothing");
}

}  // namespace
