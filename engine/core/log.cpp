/*
 * Sends each log message to stderr, an optional file, the live captures and the registered
 * callbacks, in that order. One process-wide state holds them, and a single mutex guards it, so
 * messages from several threads arrive whole and in the same order everywhere. A capture keeps its
 * entries in that shared state and finds them again by id.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

namespace eng {
namespace {

struct Sink {
  int id;
  Log::Callback callback;
};

struct CaptureBuffer {
  int id;
  std::vector<LogEntry> entries;
};

struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  std::ofstream file;
  std::vector<Sink> callbacks;
  std::vector<CaptureBuffer> captures;
  int nextId = 1;
};

// Built on first use, so logging also works from the constructors of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

// Call with the mutex held and drop the pointer before releasing it: adding or removing a capture
// moves the vector's elements.
CaptureBuffer* FindCapture(LogState& state, int id) {
  for (auto& capture : state.captures) {
    if (capture.id == id) return &capture;
  }
  return nullptr;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "error";
    case LogLevel::Assert: return "assert";
    case LogLevel::Warning: return "warning";
    case LogLevel::Info: return "log";
    case LogLevel::Exception: return "exception";
  }
  return "log";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.toStderr) {
    // A string_view need not end in a null, so each length is passed as the precision.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(message.size()), message.data());
  }
  if (state.file.is_open()) {
    state.file << '[' << LogLevelName(level) << "] " << message << '\n';
    // Flushed per message so the last lines are in the file if the program crashes.
    state.file.flush();
  }
  for (auto& capture : state.captures) capture.entries.push_back({level, std::string(message)});
  // Callbacks run with the mutex held, and it is not recursive: a callback must not log or add or
  // remove sinks.
  for (auto& sink : state.callbacks) sink.callback(level, message);
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().toStderr = enabled;
}

// Appends to an existing file. An empty path just closes the current one and counts as success; a
// failed open leaves file logging off.
bool Log::SetFile(const std::filesystem::path& path) {
  LogState& state = State();
  {
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) state.file.close();
    if (path.empty()) return true;
    state.file.open(path, std::ios::app);
    if (state.file.is_open()) return true;
  }
  // Reported after the block above has released the mutex, because Write locks it again.
  Error("Log: cannot open the log file " + path.string());
  return false;
}

int Log::AddCallback(Callback callback) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().callbacks.push_back({id, std::move(callback)});
  return id;
}

void Log::RemoveCallback(int id) {
  std::lock_guard lock(State().mutex);
  std::erase_if(State().callbacks, [id](const Sink& sink) { return sink.id == id; });
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  id_ = State().nextId++;
  State().captures.push_back({id_, {}});
}

LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  std::erase_if(State().captures, [this](const CaptureBuffer& c) { return c.id == id_; });
}

// Returns a copy, so callers can walk it unlocked while other threads keep logging.
std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(State().mutex);
  CaptureBuffer* capture = FindCapture(State(), id_);
  return capture ? capture->entries : std::vector<LogEntry>{};
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  for (const auto& entry : Entries()) {
    if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
  }
  return false;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t LogCapture::Count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& entry : Entries()) {
    if (entry.message.find(text) != std::string::npos) ++n;
  }
  return n;
}

std::size_t LogCapture::CountAt(LogLevel level) const {
  std::size_t n = 0;
  for (const auto& entry : Entries()) n += entry.level == level;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(State().mutex);
  if (CaptureBuffer* capture = FindCapture(State(), id_)) capture->entries.clear();
}

}  // namespace eng
