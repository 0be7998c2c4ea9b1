/*
 * Turns the two records into one line of text with "#" between the fields, and back. Position
 * alone tells the fields apart, so each FromString must read the pieces in the order its ToString
 * writes them.
 */
#include "app/data/recorder_records.h"

#include <vector>

#include "app/data/table_cells.h"

namespace {

// A missing piece gives 0. On a failed parse value is set back to 0, so nothing the parser may
// have left there gets through.
int NumberAt(const std::vector<std::string>& pieces, std::size_t index) {
  int value = 0;
  if (index < pieces.size() && table::ParseCell(pieces[index], value) != table::CellResult::Ok) value = 0;
  return value;
}

std::string TextAt(const std::vector<std::string>& pieces, std::size_t index) {
  return index < pieces.size() ? pieces[index] : std::string();
}

}  // namespace

std::string MoneyTaskItem::ToString() const {
  // The first money task, with no kills made yet, gives "30001#30#0#30#0".
  return MoneyTaskTargetName + "#" + std::to_string(MoneyTaskTargetNumber) + "#" +
         std::to_string(MoneyTaskTargetRate) + "#" + std::to_string(MoneyTaskMoneyNumber) + "#" +
         std::to_string(MoneyTaskUpdateTimes);
}

MoneyTaskItem MoneyTaskItem::FromString(std::string_view text) {
  const std::vector<std::string> pieces = table::SplitList(text);
  MoneyTaskItem item;
  item.MoneyTaskTargetName = TextAt(pieces, 0);
  item.MoneyTaskTargetNumber = NumberAt(pieces, 1);
  item.MoneyTaskTargetRate = NumberAt(pieces, 2);
  item.MoneyTaskMoneyNumber = NumberAt(pieces, 3);
  item.MoneyTaskUpdateTimes = NumberAt(pieces, 4);
  return item;
}

std::string LookAdData::ToString() const {
  return Date + "#" + std::to_string(Hour) + "#" + std::to_string(Minute) + "#" + std::to_string(TodayTimes) + "#" +
         std::to_string(TodayTaskAdTimes) + "#" + std::to_string(LookAdTimeCd);
}

LookAdData LookAdData::FromString(std::string_view text) {
  const std::vector<std::string> pieces = table::SplitList(text);
  LookAdData data;
  data.Date = TextAt(pieces, 0);
  data.Hour = NumberAt(pieces, 1);
  data.Minute = NumberAt(pieces, 2);
  // A text too short to hold the allowances gives 0 for them, not the daily 10 and 1.
  data.TodayTimes = NumberAt(pieces, 3);
  data.TodayTaskAdTimes = NumberAt(pieces, 4);
  data.LookAdTimeCd = NumberAt(pieces, 5);
  return data;
}
