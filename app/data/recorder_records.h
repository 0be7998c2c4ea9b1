// The two records the stored-record accessor keeps in memory: the money task
// (a bounty on one monster kind) and the rewarded-video counters. Both are
// stored key by key; the "#" text forms are for logs and tools only.
#pragma once

#include <string>
#include <string_view>

struct MoneyTaskItem {
  std::string MoneyTaskTargetName;  // a monster's Name
  int MoneyTaskTargetNumber = 0;    // kills required
  int MoneyTaskTargetRate = 0;      // kills made so far
  int MoneyTaskMoneyNumber = 0;     // reward in gems
  int MoneyTaskUpdateTimes = 0;     // loaded and written back; nothing changes it

  std::string ToString() const;
  // The reverse of ToString; an empty text, or a piece that is not a number, gives defaults.
  static MoneyTaskItem FromString(std::string_view text);
};

struct LookAdData {
  std::string Date;          // "yyyy-MM-dd" of the last bookkeeping
  int Hour = 0;              // wall-clock time of the last cool-down bookkeeping
  int Minute = 0;
  int TodayTimes = 0;        // rewarded videos still available today
  int TodayTaskAdTimes = 0;  // money-task refreshes by video still available today
  int LookAdTimeCd = 0;      // seconds of cool-down before the next video

  std::string ToString() const;
  static LookAdData FromString(std::string_view text);
};
