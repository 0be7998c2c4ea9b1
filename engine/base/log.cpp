/*
 * Sends each log line to standard error, the open file and the live captures, then to the
 * callbacks. All of these sit in one process-wide state behind one recursive mutex, which each
 * public entry point takes before touching it. Callbacks and captures are known by ids from a
 * shared counter, so their owners hold only a number, and a capture reads its lines back through
 * that id.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <mutex>

namespace eng {
namespace {

struct Sink {
  int id;
  // Shared so that a callback that removes itself is not destroyed while it runs.
  std::shared_ptr<const Log::Callback> callback;
};

struct CaptureBuffer {
  int id;
  std::vector<LogEntry> entries;
};

struct LogState {
  // Recursive: a callback runs under the lock and may write to the log itself.
  std::recursive_mutex mutex;
  bool toStderr = true;
  std::ofstream file;
  std::vector<Sink> callbacks;
  std::vector<CaptureBuffer> captures;
  int nextId = 1;
};

// Set while this thread runs the callbacks: a line they write goes to every
// other sink, but not round the callbacks again (which could never end).
thread_local bool t_inCallbacks = false;

// Built on first use, so a line written while other statics are being initialised still finds a
// ready log.
LogState& State() {
  static LogState state;
  return state;
}

// The caller must hold the lock for as long as it uses the result: adding or removing a capture
// can move the buffers.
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
  // Reached only by a value cast from outside the enum, which is then named like Info.
  return "log";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.toStderr) {
    // The precision arguments bound the text because a string_view need not end in a null
    // character.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(message.size()), message.data());
  }
  if (state.file.is_open()) {
    state.file << '[' << LogLevelName(level) << "] " << message << '\n';
    state.file.flush();
  }
  for (auto& capture : state.captures) capture.entries.push_back({level, std::string(message)});
  if (t_inCallbacks || state.callbacks.empty()) return;
  // The destructor clears the flag on every way out, an exception included; left set, it would
  // keep this thread's later lines from the callbacks.
  struct InCallbacks {
    InCallbacks() { t_inCallbacks = true; }
    ~InCallbacks() { t_inCallbacks = false; }
  } inCallbacks;
  // A callback may add or remove callbacks: walk the list as it was, skipping
  // any removed meanwhile.
  const std::vector<Sink> round = state.callbacks;
  // A callback added during this walk is not in the copy, so it first hears the next line.
  for (const Sink& sink : round) {
    const bool registered = std::any_of(state.callbacks.begin(), state.callbacks.end(),
                                        [&](const Sink& s) { return s.id == sink.id; });
    if (!registered) continue;
    try {
      (*sink.callback)(level, message);
    } catch (const std::exception& e) {
      // This nested call takes the recursive lock again and returns before the callbacks, because
      // the flag is still set.
      Write(LogLevel::Exception, std::string("Exception in log callback: ") + e.what());
    } catch (...) {
      Write(LogLevel::Exception, "Exception in log callback: unknown exception");
    }
  }
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().toStderr = enabled;
}

bool Log::SetFile(const std::filesystem::path& path) {
  LogState& state = State();
  {
    std::lock_guard lock(state.mutex);
    // The old file is closed before the new one is tried, so after a failed open there is no file
    // sink and the error below goes to the others.
    if (state.file.is_open()) state.file.close();
    if (path.empty()) return true;
    state.file.open(path, std::ios::app);
    if (state.file.is_open()) return true;
  }
  Error("Log: cannot open the log file " + path.string());
  return false;
}

int Log::AddCallback(Callback callback) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().callbacks.push_back({id, std::make_shared<const Callback>(std::move(callback))});
  return id;
}

// An unknown id removes nothing. Called from another thread, this waits for a running round of
// callbacks to end.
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

// Returns a copy made under the lock, so the searches below can walk it while other threads keep
// logging.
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

// Counts lines, not occurrences: "a a" adds 1 for the text "a". An empty text matches every line.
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
