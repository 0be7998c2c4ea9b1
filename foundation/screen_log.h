// The message store of the on-screen log console. PrintMsg works with no
// console on screen: it only fills the shared lists, which every console
// shows and which live for the process. Main thread only.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

class ScreenLog {
 public:
  // Lines shown at once by a console.
  static constexpr int MAX_PRIVATE = 25;
  // Accepted messages kept; lines are kept for all of them.
  static constexpr std::size_t kMaxMessages = 500;

  // Adds "<number> <yyyy-MM-dd HH:mm:ss.fff>: <msg>" unless `msg` repeats the
  // last accepted message or the log is stopped. Each line of the entry is
  // kept with `type` as its kind, and the view jumps to the end.
  static void PrintMsg(std::string_view msg, eng::LogLevel type);

  // Empties the store and starts the numbering again, for tests.
  static void ResetStore();

  static inline std::vector<std::string> linesText;
  static inline std::vector<eng::LogLevel> linesType;
  static inline std::deque<std::string> msglist;
  static inline bool m_stopLog = false;       // while set, new messages are dropped
  static inline float verticalValue = 0;      // first line shown
  static inline int enterIndex = 0;           // number of the next accepted message
  static inline std::string m_LastString;
};
