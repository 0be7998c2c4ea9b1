#include "level/supply_haul.h"

#include <array>
#include <iterator>
#include <string>

namespace {

using P = propType;

// The single-player rows 2 to 6, with the network one-player odds beside
// them (the other counts of the match use the single-player odds).
struct SoloOdds {
  int food, grenadeMany, grenade, drugStocked, drug, drink, battery;
};
constexpr SoloOdds kSolo{30, 20, 50, 2, 20, 10, 10};
constexpr SoloOdds kNetSolo{60, 40, 90, 4, 40, 20, 20};

// The team rows: fixed items, then food (when the match total is at most
// foodLimit), medicine, drink, battery, ammunition.
struct TeamRows {
  std::vector<P> fixed;
  int foodLimit, food;
  // Medicine: with drugMany or more in the match roll drugManyOdds; below
  // that roll drugOdds, or add it without a roll when drugOdds is 100+.
  int drugMany, drugManyOdds, drugOdds;
  int drink, battery, ammo;
};

constexpr int kNoRoll = 101;

void Solo(std::vector<P>& haul, const SupplyHaulInput& in, const SoloOdds& o, const std::function<int()>& roll) {
  if (in.ownFood < 2) {
    haul.push_back(P::Food);
  } else if (in.ownFood <= 3 && roll() <= o.food) {
    haul.push_back(P::Food);
  }
  if (in.ownGrenade < 3) {
    haul.push_back(P::Grenade);
  } else if (roll() <= (in.ownGrenade >= 6 ? o.grenadeMany : o.grenade)) {
    haul.push_back(P::Grenade);
  }
  if (roll() <= (in.ownDrug >= 2 ? o.drugStocked : o.drug)) haul.push_back(P::Drug);
  if (roll() <= o.drink) haul.push_back(P::Drink);
  if (roll() <= o.battery) haul.push_back(P::Battery);
}

void Team(std::vector<P>& haul, const SupplyHaulInput& in, const TeamRows& t, const std::function<int()>& roll) {
  haul.insert(haul.end(), t.fixed.begin(), t.fixed.end());
  if (in.matchFood <= t.foodLimit && roll() <= t.food) haul.push_back(P::Food);
  if (in.matchDrug >= t.drugMany) {
    if (roll() <= t.drugManyOdds) haul.push_back(P::Drug);
  } else if (t.drugOdds >= kNoRoll || roll() <= t.drugOdds) {
    haul.push_back(P::Drug);
  }
  if (roll() <= t.drink) haul.push_back(P::Drink);
  if (roll() <= t.battery) haul.push_back(P::Battery);
  if (roll() <= t.ammo) haul.push_back(P::Ammo);
}

const TeamRows& TeamOf(int players) {
  static const TeamRows two{{P::Ammo, P::Drink, P::Battery, P::Food, P::Food, P::Grenade}, 2, 50, 3, 12, 70, 80, 80, 75};
  // Three players: below 4 medicine in the match it comes without a roll.
  static const TeamRows three{
      {P::Ammo, P::Ammo, P::Drink, P::Drink, P::Battery, P::Battery, P::Food, P::Food, P::Grenade},
      5, 80, 4, 30, kNoRoll, 10, 10, 50};
  static const TeamRows four{{P::Ammo, P::Ammo, P::Drink, P::Drink, P::Battery, P::Battery, P::Food, P::Food, P::Food,
                              P::Grenade, P::Drug},
                             7, 30, 5, 15, 45, 80, 80, 85};
  return players == 2 ? two : players == 3 ? three : four;
}

}  // namespace

std::vector<propType> SupplyHaul(const SupplyHaulInput& in, const std::function<int()>& roll) {
  std::vector<P> haul;
  const P fixed[] = {P::Ammo, P::Drink, P::Battery};
  if (!in.net) {
    haul.assign(std::begin(fixed), std::end(fixed));
    Solo(haul, in, kSolo, roll);
  } else if (in.players == 1) {
    haul.assign(std::begin(fixed), std::end(fixed));
    Solo(haul, in, kNetSolo, roll);
  } else if (in.players >= 2 && in.players <= 4) {
    Team(haul, in, TeamOf(in.players), roll);
  } else {
    // A match of another size: the single-player rolls, no fixed items.
    Solo(haul, in, kSolo, roll);
  }
  return haul;
}

std::string DescribeHaul(const std::vector<propType>& haul) {
  static constexpr std::array<const char*, 7> kNames{"food", "battery", "drink", "grenade", "drug", "ammo", "gemp"};
  std::array<int, 7> counts{};
  for (P kind : haul) {
    const int i = static_cast<int>(kind);
    if (i >= 0 && i < 7) ++counts[static_cast<std::size_t>(i)];
  }
  std::string out;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 0) continue;
    if (!out.empty()) out += ", ";
    out += std::string(kNames[i]) + " " + std::to_string(counts[i]);
  }
  return out.empty() ? "nothing" : out;
}
