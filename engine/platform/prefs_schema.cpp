#include "engine/platform/detail/prefs_schema.h"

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

bool IsDamageCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Inspection Failed(int code, const std::string& error) {
  if ((code & 0xff) == SQLITE_READONLY) return {Verdict::ReadOnly, error};
  return {IsDamageCode(code) ? Verdict::Damaged : Verdict::Unreadable, error};
}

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

bool CopyDatabase(sqlite3* from, sqlite3* to, std::string& error) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) {
    error = sqlite::ErrorText(to);
    return false;
  }
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (stepped == SQLITE_DONE && finished == SQLITE_OK) return true;
  error = sqlite::ErrorText(to);
  return false;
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
  if (applicationId == "0" && objects.text.value_or("0") == "0") return {Verdict::Fresh, {}};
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

  // The header alone says little about a file cut short or overwritten in the
  // middle; the store is small, so every page is checked once at start.
  const Answer check = Ask(db, "PRAGMA quick_check(1)");
  if (check.failed()) return Failed(check.code, check.error);
  if (check.text.value_or("") == "ok" && sqlite3_db_readonly(db, "main") == 1) {
    return {Verdict::ReadOnly, "the file is read-only", true};
  }
  if (check.text.value_or("") != "ok") {
    // The report runs over several lines; the log keeps one line per message.
    std::string report = check.text.value_or("");
    for (char& c : report) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    return {Verdict::Damaged, "integrity check: " + report};
  }
  return {Verdict::Ours, {}};
}

bool PrepareConnection(sqlite3* db, std::string& error) {
  const Answer mode = Ask(db, "PRAGMA journal_mode=WAL");
  if (mode.failed()) {
    error = mode.error;
    return false;
  }
  // A folder that cannot hold the shared-memory index keeps the rollback
  // journal; sets are still committed one by one, only slower.
  if (mode.text.value_or("") != "wal") {
    Log::Warning("Prefs: the store keeps the " + mode.text.value_or("default") +
                 " journal: the write-ahead journal is not available here");
  }
  return sqlite::Execute(db, "PRAGMA synchronous=FULL", error);
}

bool Create(sqlite3* db, std::string& error) {
  const std::string sql =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
      "PRAGMA user_version=" + std::to_string(kLayoutVersion) + ";"
      "COMMIT;";
  if (sqlite::Execute(db, sql.c_str(), error)) return true;
  std::string ignored;
  if (!sqlite3_get_autocommit(db)) sqlite::Execute(db, "ROLLBACK", ignored);
  return false;
}

}  // namespace eng::prefs_schema
