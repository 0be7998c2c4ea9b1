#include "engine/platform/detail/prefs_writer.h"

#include <algorithm>
#include <utility>

#include "engine/platform/log_text.h"

namespace eng {
namespace {

using prefs_values::Batch;

// A failed commit (a locked or full disk) is tried again after this long, or
// at once when someone waits for it.
constexpr std::chrono::seconds kRetryInterval{1};
// Commits do not wait for the disk; a checkpoint at most this often syncs the
// journal and the file, which bounds what a power cut can take.
constexpr std::chrono::seconds kSyncInterval{1};

constexpr std::string_view kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr std::string_view kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr std::string_view kDeleteAllSql = "DELETE FROM prefs";
constexpr std::string_view kSelectSql = "SELECT type, value FROM prefs WHERE key = ?1";

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

PrefsWriter::PrefsWriter(sqlite::Database db, std::filesystem::path file, std::string& error)
    : db_(std::move(db)), file_(std::move(file)) {
  upsert_ = sqlite::Prepare(db_.get(), kUpsertSql, true, error);
  delete_ = sqlite::Prepare(db_.get(), kDeleteSql, true, error);
  deleteAll_ = sqlite::Prepare(db_.get(), kDeleteAllSql, true, error);
  select_ = sqlite::Prepare(db_.get(), kSelectSql, true, error);
  if (upsert_ && delete_ && deleteAll_ && select_) thread_ = std::thread([this] { Run(); });
}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (!queue_.empty()) {
    Report(LogLevel::Error, "Prefs: " + std::to_string(queue_.size()) + " change(s) could not be saved" + Where() +
                                " and are lost");
  }
  LogReports();
  // The connection closes with the object: the last one folds the journal
  // into the file, unless the file is damaged and goes aside as it is.
  if (damaged_) {
    int applied = 0;
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &applied);
  }
}

void PrefsWriter::HandOver(Batch&& changes) {
  if (changes.empty()) return;
  {
    std::lock_guard lock(mutex_);
    queue_.Merge(std::move(changes));
    ++handed_;
  }
  wake_.notify_one();
}

bool PrefsWriter::Flush() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = handed_;
  if (committed_ >= target) return true;
  // An attempt made before this call may have failed for a cause gone now.
  const std::uint64_t attemptsBefore = attempts_;
  flushWanted_ = true;
  wake_.notify_one();
  finished_.wait(lock, [&] {
    return committed_ >= target || damaged_ || (attempts_ > attemptsBefore && failedThrough_ >= target);
  });
  return committed_ >= target;
}

void PrefsWriter::LogReports() {
  std::vector<LogEntry> reports;
  {
    std::lock_guard lock(mutex_);
    if (reports_.empty()) return;
    reports.swap(reports_);
  }
  for (const LogEntry& entry : reports) Log::Write(entry.level, entry.message);
}

void PrefsWriter::DropUnwritten() {
  std::lock_guard lock(mutex_);
  queue_ = {};
}

void PrefsWriter::Report(LogLevel level, std::string message) { reports_.push_back({level, std::move(message)}); }

std::string PrefsWriter::Where() const { return " in " + file_.string(); }

void PrefsWriter::Run() {
  std::unique_lock lock(mutex_);
  bool lastTryMade = false;
  for (;;) {
    const Clock::time_point now = Clock::now();
    const bool due = flushWanted_ || stop_ || now >= retryAt_;
    if (!queue_.empty() && !damaged_ && due && !(stop_ && lastTryMade)) {
      lastTryMade = stop_;
      Batch batch = std::move(queue_);
      queue_ = {};
      const std::uint64_t through = handed_;
      flushWanted_ = false;
      lock.unlock();
      std::string error;
      const Outcome outcome = Commit(batch, error);
      lock.lock();
      ++attempts_;
      if (outcome == Outcome::Committed) {
        committed_ = through;
        unsynced_ = true;
        if (failing_) Report(LogLevel::Info, "Prefs: changes are saved" + Where() + " again");
        failing_ = false;
      } else {
        // What was handed over since goes on top: it is newer.
        batch.Merge(std::move(queue_));
        queue_ = std::move(batch);
        failedThrough_ = through;
        retryAt_ = Clock::now() + kRetryInterval;
        if (outcome == Outcome::Damaged) {
          damaged_ = true;
          Report(LogLevel::Error, "Prefs: the preference store" + Where() + " is damaged (" + error + ")");
        } else if (!failing_) {
          failing_ = true;
          Report(LogLevel::Error, "Prefs: cannot save changes" + Where() + ": " + error +
                                      "; they are kept in memory and tried again");
        }
      }
      finished_.notify_all();
      continue;
    }
    if (stop_) break;
    if (unsynced_ && now >= syncAt_) {
      unsynced_ = false;
      lock.unlock();
      // A passive checkpoint waits for no other connection; what it cannot
      // fold in now waits for the next one.
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
      syncAt_ = Clock::now() + kSyncInterval;
      continue;
    }
    Clock::time_point until = Clock::time_point::max();
    if (!queue_.empty() && !damaged_) until = std::min(until, retryAt_);
    if (unsynced_) until = std::min(until, syncAt_);
    if (until == Clock::time_point::max()) {
      wake_.wait(lock);
    } else {
      wake_.wait_until(lock, until);
    }
  }
}

PrefsWriter::Outcome PrefsWriter::Commit(const Batch& batch, std::string& error) {
  if (!sqlite::Execute(db_.get(), "BEGIN IMMEDIATE", error)) {
    return IsDamage(sqlite3_extended_errcode(db_.get())) ? Outcome::Damaged : Outcome::Failed;
  }
  if (!Write(batch, error)) {
    const int code = sqlite3_extended_errcode(db_.get());
    Rollback();
    return IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
  }
  if (!ReadBack(batch, error)) {
    Rollback();
    return Outcome::Damaged;
  }
  if (!sqlite::Execute(db_.get(), "COMMIT", error)) {
    const int code = sqlite3_extended_errcode(db_.get());
    Rollback();
    return IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
  }
  return Outcome::Committed;
}

bool PrefsWriter::Write(const Batch& batch, std::string& error) {
  auto step = [&](sqlite3_stmt* statement) {
    sqlite::ResetOnExit reset(statement);
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    error = sqlite::ErrorText(db_.get());
    return false;
  };
  if (batch.clearAll && !step(deleteAll_.get())) return false;
  for (const auto& [key, value] : batch.rows) {
    sqlite3_stmt* statement = value ? upsert_.get() : delete_.get();
    sqlite::BindText(statement, 1, key);
    if (value) {
      sqlite3_bind_int(statement, 2, value->type);
      prefs_values::Bind(statement, 3, *value);
    }
    if (!step(statement)) return false;
  }
  return true;
}

// Every written row is looked up again before the commit: a file whose rows
// are out of key order or whose index lies takes a write and then cannot
// find it, and that must be a failure, never a success.
bool PrefsWriter::ReadBack(const Batch& batch, std::string& error) {
  sqlite3_stmt* statement = select_.get();
  std::size_t kept = 0;
  for (const auto& [key, value] : batch.rows) {
    sqlite::ResetOnExit reset(statement);
    sqlite::BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    const bool found = rc == SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      error = "cannot read back " + QuoteForLog(key) + ": " + sqlite::ErrorText(db_.get());
      return false;
    }
    if (value) ++kept;
    const bool right = value ? found && sqlite3_column_int(statement, 0) == value->type &&
                                   prefs_values::Holds(statement, 1, *value)
                             : !found;
    if (!right) {
      error = "the value written to " + QuoteForLog(key) + " does not read back";
      return false;
    }
  }
  if (batch.clearAll) {
    std::string why;
    int code = SQLITE_OK;
    const auto count = sqlite::QueryText(db_.get(), "SELECT count(*) FROM prefs", why, code);
    if (!count || *count != std::to_string(kept)) {
      error = "the store holds other rows after they were all deleted";
      return false;
    }
  }
  return true;
}

void PrefsWriter::Rollback() {
  if (sqlite3_get_autocommit(db_.get())) return;
  std::string ignored;
  sqlite::Execute(db_.get(), "ROLLBACK", ignored);
}

}  // namespace eng
