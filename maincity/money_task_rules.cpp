/*
 * Works from fixed tables and its arguments alone: the caller makes the roll and passes it in.
 * TableCell sizes a task, StartDayBonus gives extra gems, and Candidates filters the next targets
 * with IsExcludedTarget.
 */
#include "maincity/money_task_rules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace money_task {

namespace {

// Kills and gems by level row (1 and 2 share the first) and roll.
constexpr std::array<std::array<TaskSize, kRolls>, 8> kTable{{
    {{{100, 100}, {50, 50}, {50, 50}, {30, 30}, {30, 30}}},
    {{{100, 120}, {50, 60}, {50, 60}, {20, 30}, {20, 30}}},
    {{{40, 120}, {20, 60}, {20, 60}, {10, 30}, {10, 30}}},
    {{{40, 150}, {20, 60}, {10, 40}, {10, 40}, {10, 40}}},
    {{{20, 150}, {10, 60}, {10, 60}, {5, 30}, {5, 30}}},
    {{{10, 150}, {5, 50}, {5, 50}, {5, 50}, {5, 50}}},
    {{{3, 150}, {1, 50}, {1, 50}, {1, 50}, {1, 50}}},
    {{{3, 300}, {1, 100}, {1, 100}, {1, 100}, {1, 100}}},
}};

// 51009 and 51010 would also fail the test on the second character in Candidates; the other five
// are kept out by this list alone.
constexpr std::array<std::string_view, 7> kExcluded{"40017", "50009", "50010", "51009", "51010", "30051", "30054"};

}  // namespace

std::optional<TaskSize> TableCell(int level, int roll) {
  if (level < 1 || level > 9 || roll < 0 || roll >= kRolls) return std::nullopt;
  // Level 3 gives row 1 and level 9 gives row 7, the last.
  const int row = level <= 2 ? 0 : level - 2;
  return kTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(roll)];
}

int StartDayBonus(int startDay) {
  if (startDay >= 5 && startDay <= 8) return 5;
  if (startDay >= 9 && startDay <= 11) return 10;
  if (startDay >= 12 && startDay <= 13) return 20;
  if (startDay >= 14 && startDay <= 15) return 30;
  return 0;
}

bool IsExcludedTarget(const std::string& name) {
  return std::find(kExcluded.begin(), kExcluded.end(), name) != kExcluded.end();
}

std::vector<std::string> Candidates(const std::vector<std::string>& killed, const std::string& current) {
  std::vector<std::string> out;
  for (const std::string& name : killed) {
    // The length is tested before name[1] is read. From 10001, 20002, 31003 and 50009 with 10001
    // current, only 20002 remains.
    if (name == current || IsExcludedTarget(name) || name.size() < 2 || name[1] != '0') continue;
    out.push_back(name);
  }
  return out;
}

}  // namespace money_task
