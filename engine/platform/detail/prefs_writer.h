// The thread that writes the preference store's file. The frame thread hands
// it the changes of a frame and goes on; the writer commits them in one
// transaction, reads them back, and syncs the journal now and then, so no
// set and no end of frame waits for the disk. Engine-internal.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/detail/prefs_values.h"
#include "engine/platform/detail/sqlite_util.h"

namespace eng {

class PrefsWriter {
 public:
  // Takes over `db` (a prepared store of ours) and starts the thread; false
  // from ready() when its statements cannot be made (`error` says why).
  PrefsWriter(sqlite::Database db, std::filesystem::path file, std::string& error);
  // Commits what was handed over (one last try), then stops. Changes that
  // still cannot be written are counted in a logged error.
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  bool ready() const { return thread_.joinable(); }

  // Queues `changes` for the next commit; waits only for the queue's lock.
  void HandOver(prefs_values::Batch&& changes);
  // Waits until everything handed over is committed (true), or an attempt
  // to commit it failed or the file was found damaged (false).
  bool Flush();
  // Logs, on the calling thread, what the writer found since the last call:
  // log callbacks run on the frame thread, as for every other line.
  void LogReports();
  // The file no longer holds what is written to it; nothing more is written.
  bool damaged() const { return damaged_; }
  // Forgets what is still unwritten, for a store that writes it all again
  // elsewhere: the destructor then counts nothing as lost.
  void DropUnwritten();

 private:
  using Clock = std::chrono::steady_clock;
  enum class Outcome { Committed, Failed, Damaged };

  void Run();
  Outcome Commit(const prefs_values::Batch& batch, std::string& error);
  bool Write(const prefs_values::Batch& batch, std::string& error);
  bool ReadBack(const prefs_values::Batch& batch, std::string& error);
  void Rollback();
  void Report(LogLevel level, std::string message);
  std::string Where() const;

  sqlite::Database db_;
  std::filesystem::path file_;
  sqlite::Statement upsert_;
  sqlite::Statement delete_;
  sqlite::Statement deleteAll_;
  sqlite::Statement select_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;      // the writer: work, a flush or the stop
  std::condition_variable finished_;  // Flush: an attempt ended
  prefs_values::Batch queue_;         // handed over, not yet committed
  std::uint64_t handed_ = 0;          // hand-overs so far
  std::uint64_t committed_ = 0;       // hand-overs committed
  std::uint64_t failedThrough_ = 0;   // hand-overs the last failed attempt held
  std::uint64_t attempts_ = 0;        // commits tried, whatever their outcome
  bool flushWanted_ = false;
  bool stop_ = false;
  bool failing_ = false;  // the last attempt failed; its error is logged once
  std::atomic<bool> damaged_ = false;  // read by the frame thread without the lock
  bool unsynced_ = false;  // committed since the last sync
  Clock::time_point retryAt_{};
  Clock::time_point syncAt_{};
  std::vector<LogEntry> reports_;

  std::thread thread_;  // last: starts when everything above is made
};

}  // namespace eng
