#include "engine/platform/prefs.h"

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/base/log.h"
#include "engine/platform/damaged_file.h"
#include "engine/platform/detail/prefs_schema.h"
#include "engine/platform/detail/sqlite_util.h"
#include "engine/platform/log_text.h"

namespace eng {
namespace {

// The storage types of the "type" column; stored in files, so never renumbered.
enum class ValueType : int { Int = 0, Float = 1, Text = 2 };

constexpr std::string_view kSelectSql = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr std::string_view kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr std::string_view kHasSql = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr std::string_view kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr std::string_view kDeleteAllSql = "DELETE FROM prefs";

}  // namespace

class PrefsStore {
 public:
  PrefsStore(sqlite::Database db, std::filesystem::path path) : db_(std::move(db)), path_(std::move(path)) {}

  // Prepares the statements every call reuses; false (with `error`) when one fails.
  bool PrepareStatements(std::string& error) {
    select_ = sqlite::Prepare(db_.get(), kSelectSql, true, error);
    upsert_ = sqlite::Prepare(db_.get(), kUpsertSql, true, error);
    has_ = sqlite::Prepare(db_.get(), kHasSql, true, error);
    delete_ = sqlite::Prepare(db_.get(), kDeleteSql, true, error);
    deleteAll_ = sqlite::Prepare(db_.get(), kDeleteAllSql, true, error);
    return select_ && upsert_ && has_ && delete_ && deleteAll_;
  }

  const std::filesystem::path& path() const { return path_; }

  // Runs `read` on the key's row when the key holds a value of `type`.
  template <class T, class Read>
  T Get(std::string_view key, ValueType type, T defaultValue, Read read) {
    sqlite3_stmt* statement = select_.get();
    sqlite::ResetOnExit reset(statement);
    sqlite::BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return defaultValue;
    if (rc != SQLITE_ROW) {
      Log::Error("Prefs: cannot read " + QuoteForLog(key) + Where() + ": " + sqlite::ErrorText(db_.get()));
      return defaultValue;
    }
    if (sqlite3_column_int(statement, 0) != static_cast<int>(type)) return defaultValue;
    std::optional<T> value = read(statement);
    return value ? std::move(*value) : defaultValue;
  }

  template <class Bind>
  bool Set(std::string_view key, ValueType type, Bind bind) {
    sqlite3_stmt* statement = upsert_.get();
    sqlite::ResetOnExit reset(statement);
    sqlite::BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, static_cast<int>(type));
    bind(statement, 3);
    return StepWrite(statement, "store " + QuoteForLog(key));
  }

  bool Has(std::string_view key) {
    sqlite3_stmt* statement = has_.get();
    sqlite::ResetOnExit reset(statement);
    sqlite::BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
      Log::Error("Prefs: cannot read " + QuoteForLog(key) + Where() + ": " + sqlite::ErrorText(db_.get()));
    }
    return false;
  }

  bool Delete(std::string_view key) {
    sqlite3_stmt* statement = delete_.get();
    sqlite::ResetOnExit reset(statement);
    sqlite::BindText(statement, 1, key);
    return StepWrite(statement, "delete " + QuoteForLog(key));
  }

  bool DeleteAll() {
    sqlite3_stmt* statement = deleteAll_.get();
    sqlite::ResetOnExit reset(statement);
    return StepWrite(statement, "delete every key");
  }

 private:
  std::string Where() const { return path_.empty() ? std::string(" (in memory)") : " in " + path_.string(); }

  bool StepWrite(sqlite3_stmt* statement, const std::string& what) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    Log::Error("Prefs: cannot " + what + Where() + ": " + sqlite::ErrorText(db_.get()) +
               "; the store is unchanged");
    // Some errors (disk full, I/O) can leave a transaction open; rolling it
    // back keeps the getters in step with what is on disk.
    if (!sqlite3_get_autocommit(db_.get())) {
      std::string ignored;
      sqlite::Execute(db_.get(), "ROLLBACK", ignored);
    }
    return false;
  }

  sqlite::Database db_;
  std::filesystem::path path_;
  sqlite::Statement select_;
  sqlite::Statement upsert_;
  sqlite::Statement has_;
  sqlite::Statement delete_;
  sqlite::Statement deleteAll_;
};

namespace {

std::unique_ptr<PrefsStore> MakeStore(sqlite::Database db, std::filesystem::path path,
                                        std::string& error) {
  auto store = std::make_unique<PrefsStore>(std::move(db), std::move(path));
  if (!store->PrepareStatements(error)) return nullptr;
  return store;
}

std::unique_ptr<PrefsStore> MakeMemoryStore() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite::Database db(raw);
  std::string error;
  if (rc != SQLITE_OK || !prefs_schema::Create(db.get(), error)) {
    if (error.empty()) error = sqlite::ErrorText(db.get());
    Log::Error("Prefs: cannot make the in-memory store: " + error);
    return nullptr;
  }
  auto store = MakeStore(std::move(db), {}, error);
  if (!store) Log::Error("Prefs: cannot make the in-memory store: " + error);
  return store;
}

std::unique_ptr<PrefsStore> FallBackToMemory(const std::filesystem::path& file, const std::string& why) {
  Log::Error("Prefs: cannot use the preference store " + file.string() + ": " + why +
             "; preferences are kept in memory and will be lost when the game ends");
  return MakeMemoryStore();
}

// A store this process may only read: its values are copied into memory, so
// the player's progress shows and the run behaves as usual, but nothing of
// this run is kept.
std::unique_ptr<PrefsStore> CopyIntoMemory(const std::filesystem::path& file, sqlite::Database db,
                                           const prefs_schema::Inspection& found) {
  const std::string& why = found.reason;
  std::string error;
  if (!found.readable) {
    // The normal connection could not even read it (a read-only folder leaves
    // no room for the journal's index); an immutable one can.
    db = prefs_schema::OpenImmutable(file, error);
    if (!db) return FallBackToMemory(file, why + "; " + error);
    const prefs_schema::Inspection inspection = prefs_schema::Inspect(db.get());
    if (inspection.verdict != prefs_schema::Verdict::ReadOnly) {
      return FallBackToMemory(file, why + "; read without locks: " + inspection.reason);
    }
  }
  sqlite3* raw = nullptr;
  sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite::Database memory(raw);
  if (!memory || !prefs_schema::CopyDatabase(db.get(), memory.get(), error)) {
    return FallBackToMemory(file, why + "; cannot copy it: " + error);
  }
  db.reset();
  auto store = MakeStore(std::move(memory), {}, error);
  if (!store) return FallBackToMemory(file, error);
  Log::Error("Prefs: the preference store " + file.string() + " cannot be written (" + why +
             "); its values are read, but changes are kept in memory and will be lost when the game ends");
  return store;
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

}  // namespace

Prefs::Prefs(std::unique_ptr<PrefsStore> store) : store_(std::move(store)) {}
Prefs::~Prefs() = default;
Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;

Prefs Prefs::InMemory() { return Prefs(MakeMemoryStore()); }

Prefs Prefs::Open(const std::filesystem::path& file, PrefsOptions options) {
  if (file.empty()) return Prefs(FallBackToMemory(file, "no file was given"));
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Prefs(FallBackToMemory(file, "cannot make its folder: " + ec.message()));
  }
  const auto status = std::filesystem::status(file, ec);
  if (status.type() != std::filesystem::file_type::not_found &&
      status.type() != std::filesystem::file_type::regular) {
    return Prefs(FallBackToMemory(file, "it is not a regular file"));
  }

  // A damaged file is moved aside once and a fresh one made in its place; a
  // second damaged verdict would mean the fresh file is unusable too.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string error;
    sqlite::Database db;
    prefs_schema::Inspection inspection;
    if (auto header = prefs_schema::InspectHeader(file)) {
      inspection = std::move(*header);
    } else {
      db = OpenFile(file, error);
      if (!db) return Prefs(FallBackToMemory(file, error));
      sqlite3_extended_result_codes(db.get(), 1);
      sqlite3_busy_timeout(db.get(), static_cast<int>(options.busyTimeout.count()));
      inspection = prefs_schema::Inspect(db.get());
    }

    switch (inspection.verdict) {
      case prefs_schema::Verdict::Unreadable:
        return Prefs(FallBackToMemory(file, inspection.reason));
      case prefs_schema::Verdict::ReadOnly:
        return Prefs(CopyIntoMemory(file, std::move(db), inspection));
      case prefs_schema::Verdict::Damaged: {
        // The file must be closed before it can be renamed.
        prefs_schema::CloseLeavingJournal(std::move(db));
        const auto now = options.clock ? options.clock() : std::chrono::system_clock::now();
        const MoveAsideResult moved = MoveDamagedFileAside(file, now);
        if (!moved.ok()) {
          return Prefs(FallBackToMemory(file, "it is damaged (" + inspection.reason +
                                                  ") and cannot be moved aside: " + moved.error));
        }
        Log::Error("Prefs: the preference store " + file.string() + " is damaged (" + inspection.reason +
                   "); moved it aside to " + moved.aside.string() + " and starting from defaults");
        continue;
      }
      case prefs_schema::Verdict::Fresh:
      case prefs_schema::Verdict::Ours:
        break;
    }

    if (!prefs_schema::PrepareConnection(db.get(), error) ||
        (inspection.verdict == prefs_schema::Verdict::Fresh && !prefs_schema::Create(db.get(), error))) {
      return Prefs(FallBackToMemory(file, error));
    }
    auto store = MakeStore(std::move(db), file, error);
    if (!store) return Prefs(FallBackToMemory(file, error));
    return Prefs(std::move(store));
  }
  return Prefs(FallBackToMemory(file, "a freshly made store reads as damaged"));
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  if (!store_) return defaultValue;
  return store_->Get<int>(key, ValueType::Int, defaultValue, [](sqlite3_stmt* s) -> std::optional<int> {
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(s, 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
  });
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  if (!store_) return defaultValue;
  return store_->Get<float>(key, ValueType::Float, defaultValue, [](sqlite3_stmt* s) -> std::optional<float> {
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(s, 1));
      // SQLite stores a NaN as NULL.
      case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
      default: return std::nullopt;
    }
  });
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  if (!store_) return std::string(defaultValue);
  return store_->Get<std::string>(key, ValueType::Text, std::string(defaultValue),
                                  [](sqlite3_stmt* s) -> std::optional<std::string> {
                                    if (sqlite3_column_type(s, 1) != SQLITE_TEXT) return std::nullopt;
                                    return sqlite::ColumnText(s, 1);
                                  });
}

bool Prefs::SetInt(std::string_view key, int value) {
  if (!store_) return false;
  return store_->Set(key, ValueType::Int, [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

bool Prefs::SetFloat(std::string_view key, float value) {
  if (!store_) return false;
  return store_->Set(key, ValueType::Float, [value](sqlite3_stmt* s, int i) {
    sqlite3_bind_double(s, i, static_cast<double>(value));
  });
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  if (!store_) return false;
  return store_->Set(key, ValueType::Text, [value](sqlite3_stmt* s, int i) { sqlite::BindText(s, i, value); });
}

bool Prefs::HasKey(std::string_view key) const { return store_ && store_->Has(key); }
bool Prefs::DeleteKey(std::string_view key) { return store_ && store_->Delete(key); }
bool Prefs::DeleteAll() { return store_ && store_->DeleteAll(); }

bool Prefs::persistent() const { return store_ && !store_->path().empty(); }

const std::filesystem::path& Prefs::path() const {
  static const std::filesystem::path kNone;
  return store_ ? store_->path() : kNone;
}

}  // namespace eng
