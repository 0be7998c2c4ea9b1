/*
 * Wraps SQLite calls so that failures come back as text, with the numeric code included. QueryText
 * builds on Prepare and ColumnText to read the first column of the first row. ErrorText reads the
 * connection's most recent error, so it has to run before another call on that connection replaces
 * it.
 */
#include "engine/platform/detail/sqlite_util.h"

namespace eng::sqlite {

std::string ErrorText(sqlite3* db) {
  if (!db) return "out of memory";
  return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) +
         ")";
}

Statement Prepare(sqlite3* db, std::string_view sql, bool persistent, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  const unsigned flags = persistent ? SQLITE_PREPARE_PERSISTENT : 0;
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) {
    error = ErrorText(db);
    statement.reset();
  }
  return statement;
}

// SQLITE_STATIC means SQLite keeps the pointer instead of copying, so the text must outlive its
// use by the statement.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null data pointer would bind SQL NULL, so the empty key or value would
  // not round-trip.
  const char* data = text.data() ? text.data() : "";
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  // The explicit size preserves embedded zero bytes; SQL NULL and a zero-length value both become
  // an empty string.
  return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

bool Execute(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  error = message ? std::string(message) + " (code " + std::to_string(rc) + ")" : ErrorText(db);
  sqlite3_free(message);
  return false;
}

std::optional<std::string> QueryText(sqlite3* db, std::string_view sql, std::string& error,
                                     int& code) {
  Statement statement = Prepare(db, sql, false, error);
  if (!statement) {
    code = sqlite3_extended_errcode(db);
    return std::nullopt;
  }
  const int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) return ColumnText(statement.get(), 0);
  if (rc != SQLITE_DONE) {
    error = ErrorText(db);
    code = rc;
  }
  // Finding no row leaves error and code untouched, so a caller must clear them beforehand to tell
  // this from a failure.
  return std::nullopt;
}

}  // namespace eng::sqlite
