// Engine-internal helpers around the SQLite C interface, shared by the stores
// the engine keeps in SQLite files. Game code never includes this header.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng::sqlite {

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Resets a statement and clears its bindings when the scope ends: a statement
// left stepped would hold its read transaction open and stall checkpoints,
// and bindings made with SQLITE_STATIC must not outlive the caller's text.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// The connection's last error as "message (code N)".
std::string ErrorText(sqlite3* db);

// Prepares `sql`; `persistent` marks a statement that is kept and reused.
// Returns an empty statement and fills `error` on failure.
Statement Prepare(sqlite3* db, std::string_view sql, bool persistent, std::string& error);

// Binds UTF-8 text without copying it; the caller's text must live until the
// statement is reset. An empty view binds the empty text, never NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text);

// The text of a column of the current row (empty for NULL).
std::string ColumnText(sqlite3_stmt* statement, int column);

// Runs statements that return no rows.
bool Execute(sqlite3* db, const char* sql, std::string& error);

// Runs `sql` and returns the first column of its first row as text; nullopt
// on error (with `error` filled and `code` set) or when there is no row.
std::optional<std::string> QueryText(sqlite3* db, std::string_view sql, std::string& error,
                                     int& code);

}  // namespace eng::sqlite
