// The engine log: levels, sinks (standard error, a file, callbacks) and an
// in-memory capture for tests. Safe to write from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel : int { Error = 0, Assert = 1, Warning = 2, Info = 3, Exception = 4 };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  using Callback = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Assert(std::string_view message) { Write(LogLevel::Assert, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }

  // Standard error is on by default; tests and headless runs may quiet it.
  static void SetStderrEnabled(bool enabled);
  // Appends every line to the file from now on; an empty path closes it.
  // Returns false (and logs why) when the file cannot be opened.
  static bool SetFile(const std::filesystem::path& path);

  // Callbacks run one at a time, under the log's lock. A line a callback
  // writes reaches every sink but the callbacks; a callback that throws is
  // logged at exception level and the others still hear the line.
  static int AddCallback(Callback callback);
  static void RemoveCallback(int id);
};

// Collects every log line written while it lives. Captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  // Whether some line at `level` contains `text`.
  bool Contains(std::string_view text, LogLevel level) const;
  // Whether some line of any level contains `text`.
  bool Contains(std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  std::size_t CountAt(LogLevel level) const;
  void Clear();

 private:
  int id_;
};

}  // namespace eng
