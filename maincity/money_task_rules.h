// The bounty task's rules apart from its panel: the size and reward of a new
// task by the target's level and a roll, the bonus for monsters that come
// late on their map, and which killed monsters may become the next target.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace money_task {

struct TaskSize {
  int kills = 0;
  int gems = 0;
};

// Rolls are 0 to 4.
constexpr int kRolls = 5;

// The cell of the task table for a monster of `level` (1 to 9) and `roll`;
// nothing for a level outside 1 to 9 or a roll outside 0 to 4.
std::optional<TaskSize> TableCell(int level, int roll);

// Gems added to the reward for a monster whose first spawn day on its home
// map is `startDay`: 5 to 8 +5, 9 to 11 +10, 12 to 13 +20, 14 to 15 +30.
int StartDayBonus(int startDay);

// Bosses, the lobber and the special monsters never become a target.
bool IsExcludedTarget(const std::string& name);

// The monsters of `killed` (in its order) that may follow `current`: not the
// current target, not excluded, and ordinary by their id (second character
// "0"). May be empty.
std::vector<std::string> Candidates(const std::vector<std::string>& killed, const std::string& current);

}  // namespace money_task
