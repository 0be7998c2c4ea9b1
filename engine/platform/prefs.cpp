#include "engine/platform/prefs.h"

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/base/log.h"
#include "engine/platform/damaged_file.h"
#include "engine/platform/detail/prefs_schema.h"
#include "engine/platform/detail/prefs_values.h"
#include "engine/platform/detail/prefs_writer.h"
#include "engine/platform/detail/sqlite_util.h"

namespace eng {

using prefs_values::Value;
using prefs_values::ValueType;

namespace {
std::unique_ptr<PrefsStore> OpenStore(const std::filesystem::path& file, const PrefsOptions& options);
}  // namespace

// The values the frame thread reads and writes, the changes of the frame not
// yet handed over, and the writer of the file (none for a store in memory).
class PrefsStore {
 public:
  PrefsStore() = default;
  PrefsStore(prefs_values::Rows rows, std::unique_ptr<PrefsWriter> writer, std::filesystem::path path,
             PrefsOptions options)
      : values_(std::move(rows)), writer_(std::move(writer)), path_(std::move(path)), options_(std::move(options)) {}
  ~PrefsStore() {
    // The writer's destructor commits what it holds before it stops.
    if (writer_) writer_->HandOver(std::move(pending_));
  }
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  const Value* Find(std::string_view key, ValueType type) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type != static_cast<int>(type)) return nullptr;
    return &it->second;
  }
  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }

  void Set(std::string_view key, Value value) {
    if (writer_) pending_.Set(key, value);
    auto it = values_.find(key);
    if (it == values_.end()) {
      values_.emplace(std::string(key), std::move(value));
    } else {
      it->second = std::move(value);
    }
  }
  void Erase(std::string_view key) {
    if (writer_) pending_.Erase(key);
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
  }
  void Clear() {
    if (writer_) pending_.Clear();
    values_.clear();
  }

  void EndFrame() {
    if (!writer_) return;
    if (!pending_.empty()) {
      writer_->HandOver(std::move(pending_));
      pending_ = {};
    }
    writer_->LogReports();
    if (writer_->damaged()) StartAfreshFromMemory();
  }
  bool Flush() {
    if (!writer_) return false;
    EndFrame();
    if (writer_->Flush()) return true;
    writer_->LogReports();
    if (!writer_->damaged()) return false;
    // The values of the run are all here: a fresh file takes them at once.
    StartAfreshFromMemory();
    return writer_ && writer_->Flush();
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  // The file turned out damaged while in use (a commit found it corrupt or
  // a write did not read back): it goes aside as a damaged file found at
  // open would, and a fresh store in its place gets every value this run
  // holds, so neither the stored progress nor the run's changes are lost.
  // Once a run: a fresh file that is damaged too means the disk fails us.
  void StartAfreshFromMemory() {
    writer_->DropUnwritten();
    writer_.reset();
    const auto now = options_.clock ? options_.clock() : std::chrono::system_clock::now();
    const MoveAsideResult moved = replaced_ ? MoveAsideResult{} : MoveDamagedFileAside(path_, now);
    std::unique_ptr<PrefsStore> fresh = moved.ok() ? OpenStore(path_, options_) : nullptr;
    replaced_ = true;
    if (!fresh || !fresh->writer_) {
      Log::Error("Prefs: the damaged preference store " + path_.string() + " cannot be replaced" +
                 (moved.error.empty() ? std::string() : " (" + moved.error + ")") +
                 "; preferences are kept in memory and will be lost when the game ends");
      path_.clear();
      pending_ = {};
      return;
    }
    Log::Error("Prefs: moved the damaged preference store " + path_.string() + " aside to " + moved.aside.string() +
               "; a fresh store takes the " + std::to_string(values_.size()) + " values of this run");
    writer_ = std::move(fresh->writer_);
    prefs_values::Batch all;
    all.Clear();
    for (const auto& [key, value] : values_) all.Set(key, value);
    writer_->HandOver(std::move(all));
  }

  prefs_values::Rows values_;
  prefs_values::Batch pending_;
  std::unique_ptr<PrefsWriter> writer_;
  std::filesystem::path path_;  // empty when nothing is written
  PrefsOptions options_;
  bool replaced_ = false;  // a damaged file was replaced in this run
};

namespace {

std::unique_ptr<PrefsStore> FallBackToMemory(const std::filesystem::path& file, const std::string& why) {
  Log::Error("Prefs: cannot use the preference store " + file.string() + ": " + why +
             "; preferences are kept in memory and will be lost when the game ends");
  return std::make_unique<PrefsStore>();
}

// A store this process may only read: its values are shown and the run
// behaves as usual, but nothing of this run is kept.
std::unique_ptr<PrefsStore> OpenReadOnly(const std::filesystem::path& file, sqlite::Database db,
                                         const prefs_schema::Inspection& found) {
  const std::string& why = found.reason;
  std::string error;
  int code = SQLITE_OK;
  prefs_values::Rows rows;
  if (!found.readable || !db || !prefs_values::LoadRows(db.get(), rows, error, code)) {
    // The normal connection could not read it: a read-only folder or file
    // system leaves no room for the journal and its index. An immutable
    // connection needs neither.
    rows.clear();
    db = prefs_schema::OpenImmutable(file, error);
    if (!db) return FallBackToMemory(file, why + "; " + error);
    const prefs_schema::Inspection inspection = prefs_schema::Inspect(db.get());
    const bool empty = inspection.verdict == prefs_schema::Verdict::Fresh;
    if (!empty && inspection.verdict != prefs_schema::Verdict::ReadOnly) {
      return FallBackToMemory(file, why + "; read without locks: " + inspection.reason);
    }
    if (!empty && !prefs_values::LoadRows(db.get(), rows, error, code)) {
      return FallBackToMemory(file, why + "; read without locks: " + error);
    }
  }
  Log::Warning("Prefs: the preference store " + file.string() + " cannot be written (" + why +
               "); its values are read, but changes are kept in memory and will be lost when the game ends");
  return std::make_unique<PrefsStore>(std::move(rows), nullptr, std::filesystem::path(), PrefsOptions{});
}

sqlite::Database OpenFile(const std::filesystem::path& file, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite::Database db(raw);
  if (rc != SQLITE_OK) {
    error = sqlite::ErrorText(db.get());
    db.reset();
  }
  return db;
}

// Makes a store of ours (or a fresh file) ready to write and reads its rows;
// nullopt when it is, else the verdict on why it cannot be used.
std::optional<prefs_schema::Inspection> Prepare(sqlite3* db, bool fresh, prefs_values::Rows& rows) {
  if (auto refused = prefs_schema::PrepareConnection(db)) return refused;
  if (fresh) {
    if (auto refused = prefs_schema::Create(db)) return refused;
  }
  std::string error;
  int code = SQLITE_OK;
  if (!prefs_values::LoadRows(db, rows, error, code)) return prefs_schema::Failed(code, error);
  return std::nullopt;
}

std::unique_ptr<PrefsStore> OpenStore(const std::filesystem::path& file, const PrefsOptions& options) {
  if (file.empty()) return FallBackToMemory(file, "no file was given");
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return FallBackToMemory(file, "cannot make its folder: " + ec.message());
  }
  const auto status = std::filesystem::status(file, ec);
  if (status.type() != std::filesystem::file_type::not_found &&
      status.type() != std::filesystem::file_type::regular) {
    return FallBackToMemory(file, "it is not a regular file");
  }

  // A damaged file is moved aside once and a fresh one made in its place; a
  // second damaged verdict would mean the fresh file is unusable too.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string error;
    sqlite::Database db;
    prefs_schema::Inspection inspection;
    prefs_values::Rows rows;
    if (auto header = prefs_schema::InspectHeader(file)) {
      inspection = std::move(*header);
    } else {
      db = OpenFile(file, error);
      if (!db) return FallBackToMemory(file, error);
      sqlite3_extended_result_codes(db.get(), 1);
      sqlite3_busy_timeout(db.get(), static_cast<int>(options.busyTimeout.count()));
      inspection = prefs_schema::Inspect(db.get());
      const bool fresh = inspection.verdict == prefs_schema::Verdict::Fresh;
      if (fresh || inspection.verdict == prefs_schema::Verdict::Ours) {
        if (auto refused = Prepare(db.get(), fresh, rows)) inspection = std::move(*refused);
      }
    }
    // SQLite refusing to write a file the system lets us write means the
    // file itself says so (an unknown version in its header): it would never
    // be written again, so it is damaged, not read-only.
    if (inspection.verdict == prefs_schema::Verdict::ReadOnly && prefs_schema::Writable(file)) {
      inspection = {prefs_schema::Verdict::Damaged,
                    "SQLite will not write it (" + inspection.reason + ") though the system allows it"};
    }

    switch (inspection.verdict) {
      case prefs_schema::Verdict::Unreadable:
        return FallBackToMemory(file, inspection.reason);
      case prefs_schema::Verdict::ReadOnly:
        return OpenReadOnly(file, std::move(db), inspection);
      case prefs_schema::Verdict::Damaged: {
        // The file must be closed before it can be renamed.
        prefs_schema::CloseLeavingJournal(std::move(db));
        const auto now = options.clock ? options.clock() : std::chrono::system_clock::now();
        const MoveAsideResult moved = MoveDamagedFileAside(file, now);
        if (!moved.ok()) {
          return FallBackToMemory(file,
                                  "it is damaged (" + inspection.reason + ") and cannot be moved aside: " + moved.error);
        }
        Log::Error("Prefs: the preference store " + file.string() + " is damaged (" + inspection.reason +
                   "); moved it aside to " + moved.aside.string() + " and starting from defaults");
        continue;
      }
      case prefs_schema::Verdict::Fresh:
      case prefs_schema::Verdict::Ours:
        break;
    }

    auto writer = std::make_unique<PrefsWriter>(std::move(db), file, error);
    if (!writer->ready()) return FallBackToMemory(file, error);
    return std::make_unique<PrefsStore>(std::move(rows), std::move(writer), file, options);
  }
  return FallBackToMemory(file, "a freshly made store reads as damaged");
}

}  // namespace

Prefs::Prefs(std::unique_ptr<PrefsStore> store) : store_(std::move(store)) {}
Prefs::~Prefs() = default;
Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;

Prefs Prefs::InMemory() { return Prefs(std::make_unique<PrefsStore>()); }

Prefs Prefs::Open(const std::filesystem::path& file, PrefsOptions options) { return Prefs(OpenStore(file, options)); }

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  const Value* found = store_ ? store_->Find(key, ValueType::Int) : nullptr;
  const auto* value = found ? std::get_if<std::int64_t>(&found->data) : nullptr;
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return static_cast<int>(*value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  const Value* found = store_ ? store_->Find(key, ValueType::Float) : nullptr;
  if (!found) return defaultValue;
  if (const auto* value = std::get_if<double>(&found->data)) return static_cast<float>(*value);
  // SQLite stores a NaN as NULL.
  if (std::holds_alternative<std::monostate>(found->data)) return std::numeric_limits<float>::quiet_NaN();
  return defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* found = store_ ? store_->Find(key, ValueType::Text) : nullptr;
  const auto* value = found ? std::get_if<std::string>(&found->data) : nullptr;
  return value ? *value : std::string(defaultValue);
}

bool Prefs::SetInt(std::string_view key, int value) {
  if (!store_) return false;
  store_->Set(key, Value{static_cast<int>(ValueType::Int), static_cast<std::int64_t>(value)});
  return true;
}

bool Prefs::SetFloat(std::string_view key, float value) {
  if (!store_) return false;
  store_->Set(key, Value{static_cast<int>(ValueType::Float), static_cast<double>(value)});
  return true;
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  if (!store_) return false;
  store_->Set(key, Value{static_cast<int>(ValueType::Text), std::string(value)});
  return true;
}

bool Prefs::HasKey(std::string_view key) const { return store_ && store_->Has(key); }

bool Prefs::DeleteKey(std::string_view key) {
  if (!store_) return false;
  store_->Erase(key);
  return true;
}

bool Prefs::DeleteAll() {
  if (!store_) return false;
  store_->Clear();
  return true;
}

void Prefs::EndFrame() {
  if (store_) store_->EndFrame();
}

bool Prefs::Flush() { return store_ && store_->Flush(); }

bool Prefs::persistent() const { return store_ && !store_->path().empty(); }

const std::filesystem::path& Prefs::path() const {
  static const std::filesystem::path kNone;
  return store_ ? store_->path() : kNone;
}

}  // namespace eng
