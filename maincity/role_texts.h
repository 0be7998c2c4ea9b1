// The role picker's number and stat forms, apart from the widgets so that
// they can be checked on their own.
#pragma once

#include <string>

struct RoleArgs;

namespace roletexts {

// A decimal without exponent or trailing zeros, at most 7 significant
// digits: 55.5, 48, 0.125.
std::string PlainNumber(float value);

// The fill of each stat bar, in the order hp, speed, vit, luk, stomach;
// the bars limit them to 0..1.
struct StatFills {
  float hp, speed, vit, luk, stomach;
};
StatFills Fills(const RoleArgs& row);

}  // namespace roletexts
