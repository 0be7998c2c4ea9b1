// Testing aids of --fight beyond the engine's own options, taken off the
// command line before the engine reads it:
//   --seed N   seeds both random sources (the engine's and KvRandomUtil) with N
//   --god      the player role is invincible once made (RoleBase.StartInvincible)
//   --hour H   the level clock starts at hour H (0 to 23) with that hour's light
// Each takes its value as the next argument or after "=". An unknown or
// malformed value is one error (in `errors`) and the default stays.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct FightExtras {
  std::optional<int> seed;
  bool god = false;
  std::optional<int> hour;
  std::vector<std::string> errors;
};

// Removes the three options (and their values) from `args`.
FightExtras TakeFightExtras(std::vector<std::string>& args);

// The lines of the three options for the program's usage text.
std::string FightExtrasUsage();
