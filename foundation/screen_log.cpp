/*
 * Turns each accepted message into one numbered, time-stamped entry and cuts it into lines. Text
 * and kind go into two lists that share an index, so they must grow and be cleared together.
 */
#include "foundation/screen_log.h"

#include "foundation/kv_datetime_util.h"

void ScreenLog::PrintMsg(std::string_view msg, eng::LogLevel type) {
  if (msg == m_LastString) return;
  if (m_stopLog) return;
  m_LastString = msg;

  std::string entry = std::to_string(enterIndex);
  entry += ' ';
  entry += KvDateTimeUtil::Instance().GetCurrentTimeString();
  entry += ": ";
  entry += msg;
  // Wraps like the 32-bit counter it is instead of overflowing.
  enterIndex = static_cast<int>(static_cast<unsigned>(enterIndex) + 1u);

  std::size_t start = 0;
  for (;;) {
    const std::size_t end = entry.find('\n', start);
    linesText.emplace_back(entry, start, end == std::string::npos ? std::string::npos : end - start);
    linesType.push_back(type);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  msglist.push_back(std::move(entry));
  if (msglist.size() > kMaxMessages) msglist.pop_front();

  // Subtracted as signed numbers, since a size below 25 would wrap: 30 lines give 5, 10 lines give
  // -15, which the console doesn't use.
  verticalValue = static_cast<float>(static_cast<long long>(linesText.size()) - MAX_PRIVATE);
}

void ScreenLog::ResetStore() {
  linesText.clear();
  linesType.clear();
  msglist.clear();
  m_stopLog = false;
  verticalValue = 0;
  enterIndex = 0;
  m_LastString.clear();
}
