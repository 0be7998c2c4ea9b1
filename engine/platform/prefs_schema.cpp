#include "engine/platform/detail/prefs_schema.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/detail/sqlite_util.h"

namespace eng::prefs_schema {
namespace {

// Written into the file header so that our store can be told from any other
// SQLite database ("DskP").
constexpr int kApplicationId = 0x44736b50;
constexpr int kLayoutVersion = 1;

// Offsets and known values of fields of the database header, as SQLite
// documents its file format.
constexpr std::size_t kWriteVersionAt = 18;
constexpr std::size_t kReadVersionAt = 19;
constexpr std::size_t kSchemaFormatAt = 44;

bool KnownFileFormatVersion(unsigned char version) { return version == 1 || version == 2; }
// 0 in a file with no schema yet: the main file of a new store whose table is
// still only in the write-ahead journal.
bool KnownSchemaFormat(std::uint32_t format) { return format <= 4; }

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

Inspection Failed(int code, const std::string& error) {
  switch (code & 0xff) {
    // Another connection, a passing I/O fault or a lack of memory: the file may
    // be sound, so it is left alone.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
      return {Verdict::Unreadable, error};
    // SQLite may not write the file or make its journal next to it; whether
    // the system refuses it too is for the caller to ask.
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return {Verdict::ReadOnly, error};
    // Everything else ("unsupported file format", "file is not a database",
    // corruption, a schema SQLite cannot parse) says the bytes are not a
    // store we can use, now or on any later start.
    default:
      return {Verdict::Damaged, error};
  }
}

namespace {

// "file:" URI of a path, with the characters that URIs reserve escaped.
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri.push_back(static_cast<char>(c));
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += {'%', kHex[c >> 4], kHex[c & 0xf]};
    }
  }
  return uri;
}

struct Answer {
  std::optional<std::string> text;
  std::string error;
  int code = SQLITE_OK;
  bool failed() const { return code != SQLITE_OK; }
};

Answer Ask(sqlite3* db, std::string_view sql) {
  Answer answer;
  answer.text = sqlite::QueryText(db, sql, answer.error, answer.code);
  return answer;
}

std::vector<std::string> Columns(sqlite3* db, std::string& error, int& code) {
  std::vector<std::string> names;
  sqlite::Statement statement = sqlite::Prepare(db, "SELECT name FROM pragma_table_info('prefs')", false, error);
  if (!statement) {
    code = sqlite3_extended_errcode(db);
    return names;
  }
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) names.push_back(sqlite::ColumnText(statement.get(), 0));
  if (rc != SQLITE_DONE) {
    error = sqlite::ErrorText(db);
    code = rc;
  }
  return names;
}

// The header alone says little about a file cut short or overwritten in the
// middle. The full check, not the quick one: rows out of key order and a NULL
// in a column that must hold a value pass the quick check, and then a lookup
// misses a stored key and a write seems to vanish. The store is small, so
// this runs once at every start.
std::optional<Inspection> CheckPages(sqlite3* db) {
  const Answer check = Ask(db, "PRAGMA integrity_check(1)");
  if (check.failed()) return Failed(check.code, check.error);
  if (check.text.value_or("") == "ok") return std::nullopt;
  // The report runs over several lines; the log keeps one line per message.
  return Inspection{Verdict::Damaged, "integrity check: " + OneLine(check.text.value_or(""))};
}

}  // namespace

std::optional<Inspection> InspectHeader(const std::filesystem::path& file) {
  static constexpr std::string_view kMagic("SQLite format 3\0", 16);
  static constexpr std::size_t kHeaderSize = 100;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size == 0) return std::nullopt;  // missing or empty: SQLite makes a new database
  std::ifstream in(file, std::ios::binary);
  std::string header(kHeaderSize, '\0');
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  if (in.gcount() == 0) return Inspection{Verdict::Unreadable, "cannot read its first bytes"};
  if (std::string_view(header).substr(0, kMagic.size()) != kMagic) {
    return Inspection{Verdict::Damaged, "it does not start with an SQLite database header"};
  }
  if (size < kHeaderSize) return Inspection{Verdict::Damaged, "it is cut off inside the database header"};
  // SQLite opens a file of an unknown write version read-only and refuses one
  // of an unknown read version or schema format: such a file would never be
  // written again, so it is damaged rather than read-only or locked.
  const auto writeVersion = static_cast<unsigned char>(header[kWriteVersionAt]);
  const auto readVersion = static_cast<unsigned char>(header[kReadVersionAt]);
  if (!KnownFileFormatVersion(writeVersion) || !KnownFileFormatVersion(readVersion)) {
    return Inspection{Verdict::Damaged, "unknown file format version (write " + std::to_string(writeVersion) +
                                            ", read " + std::to_string(readVersion) + ") in its header"};
  }
  const std::uint32_t schemaFormat = BigEndian32(header, kSchemaFormatAt);
  if (!KnownSchemaFormat(schemaFormat)) {
    return Inspection{Verdict::Damaged, "unknown schema format " + std::to_string(schemaFormat) + " in its header"};
  }
  return std::nullopt;
}

sqlite::Database OpenImmutable(const std::filesystem::path& file, std::string& error) {
  sqlite3* raw = nullptr;
  const std::string uri = FileUri(file) + "?immutable=1";
  const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  sqlite::Database db(raw);
  if (rc != SQLITE_OK) {
    error = sqlite::ErrorText(db.get());
    db.reset();
  }
  return db;
}

void CloseLeavingJournal(sqlite::Database db) {
  if (!db) return;
  int applied = 0;
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &applied);
  db.reset();
}

Inspection Inspect(sqlite3* db) {
  // The first read of the header is where a file of random bytes or a cut-off
  // header shows up ("file is not a database").
  const Answer id = Ask(db, "PRAGMA application_id");
  if (id.failed()) return Failed(id.code, id.error);
  const Answer objects = Ask(db, "SELECT count(*) FROM sqlite_master");
  if (objects.failed()) return Failed(objects.code, objects.error);

  const std::string applicationId = id.text.value_or("0");
  const bool looksFresh = applicationId == "0" && objects.text.value_or("0") == "0";
  if (looksFresh) {
    // A header with no tables behind it is new only if its pages agree: a
    // damaged file must go aside before the table is made in it.
    if (auto damage = CheckPages(db)) return std::move(*damage);
    return {Verdict::Fresh, {}};
  }
  if (applicationId != std::to_string(kApplicationId)) {
    return {Verdict::Damaged, applicationId == "0"
                                  ? "it is a database with tables of another program"
                                  : "it is a database of another program (application id " + applicationId + ")"};
  }

  const Answer version = Ask(db, "PRAGMA user_version");
  if (version.failed()) return Failed(version.code, version.error);
  if (version.text.value_or("") != std::to_string(kLayoutVersion)) {
    return {Verdict::Damaged, "unknown layout version " + version.text.value_or("?")};
  }
  std::string error;
  int code = SQLITE_OK;
  const std::vector<std::string> columns = Columns(db, error, code);
  if (code != SQLITE_OK) return Failed(code, error);
  if (columns != std::vector<std::string>{"key", "type", "value"}) {
    return {Verdict::Damaged, "its table of preferences is missing or has another layout"};
  }

  if (auto damage = CheckPages(db)) return std::move(*damage);
  if (sqlite3_db_readonly(db, "main") == 1) return {Verdict::ReadOnly, "the file is read-only", true};
  return {Verdict::Ours, {}};
}

std::optional<Inspection> PrepareConnection(sqlite3* db) {
  const Answer mode = Ask(db, "PRAGMA journal_mode=WAL");
  if (mode.failed()) return Failed(mode.code, mode.error);
  // A folder that cannot hold the shared-memory index keeps the rollback
  // journal; commits are still whole, only slower.
  if (mode.text.value_or("") != "wal") {
    Log::Warning("Prefs: the store keeps the " + mode.text.value_or("default") +
                 " journal: the write-ahead journal is not available here");
  }
  // The writer thread commits a frame's changes without waiting for the disk
  // and syncs the journal with a checkpoint now and then (prefs_writer.cpp).
  // A write-ahead journal stays sound at any kill or power cut in this mode.
  std::string error;
  if (!sqlite::Execute(db, "PRAGMA synchronous=NORMAL", error)) return Failed(sqlite3_extended_errcode(db), error);
  return std::nullopt;
}

bool Writable(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

std::optional<Inspection> Create(sqlite3* db) {
  const std::string sql =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
      "PRAGMA user_version=" + std::to_string(kLayoutVersion) + ";"
      "COMMIT;";
  std::string error;
  if (sqlite::Execute(db, sql.c_str(), error)) return std::nullopt;
  const int code = sqlite3_extended_errcode(db);
  std::string ignored;
  if (!sqlite3_get_autocommit(db)) sqlite::Execute(db, "ROLLBACK", ignored);
  return Failed(code, "cannot make its table: " + error);
}

}  // namespace eng::prefs_schema
