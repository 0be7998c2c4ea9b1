/*
 * Collects preference changes into batches and carries typed values between memory and SQLite
 * columns. The writer thread merges a batch that failed to commit with what came later, binds its
 * values into the upsert, and compares each stored row with them before committing. A batch row
 * without a value stands for a deletion, and the type held in a value decides both how it is bound
 * and how it is compared.
 */
#include "engine/platform/detail/prefs_values.h"

#include <cmath>
#include <utility>

#include "engine/platform/detail/sqlite_util.h"

namespace eng::prefs_values {

void Batch::Set(std::string_view key, const Value& value) {
  auto it = rows.find(key);
  if (it == rows.end()) {
    rows.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

// The key stays in the batch with no value, even if it was set earlier in the same batch: the file
// may hold an older row, and this entry is what makes the writer delete it.
void Batch::Erase(std::string_view key) {
  auto it = rows.find(key);
  if (it == rows.end()) {
    rows.emplace(std::string(key), std::nullopt);
  } else {
    it->second.reset();
  }
}

// Earlier rows can go because the writer empties the table first; rows set afterwards are written
// on top.
void Batch::Clear() {
  rows.clear();
  clearAll = true;
}

// The later batch wins key by key: {a=1, b=2} merged with {b erased, c=3} gives {a=1, b erased,
// c=3}. This batch's own clearAll stays set.
void Batch::Merge(Batch&& later) {
  if (later.clearAll) {
    *this = std::move(later);
    // A later clear makes everything gathered here moot.
    return;
  }
  for (auto& [key, value] : later.rows) rows.insert_or_assign(key, std::move(value));
}

namespace {

Value ColumnValue(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
  Value value;
  value.type = sqlite3_column_int(statement, typeColumn);
  switch (sqlite3_column_type(statement, valueColumn)) {
    case SQLITE_INTEGER: value.data = static_cast<std::int64_t>(sqlite3_column_int64(statement, valueColumn)); break;
    case SQLITE_FLOAT: value.data = sqlite3_column_double(statement, valueColumn); break;
    case SQLITE_TEXT: value.data = sqlite::ColumnText(statement, valueColumn); break;
    case SQLITE_BLOB: value.data = Blob{sqlite::ColumnText(statement, valueColumn)}; break;
    default: break;
  }
  return value;
}

}  // namespace

// On failure `rows` may already hold the rows read before the error; `code` is set only then.
bool LoadRows(sqlite3* db, Rows& rows, std::string& error, int& code) {
  sqlite::Statement statement = sqlite::Prepare(db, "SELECT key, type, value FROM prefs", false, error);
  if (!statement) {
    code = sqlite3_extended_errcode(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    // A key of another storage class never matched a lookup by text.
    if (sqlite3_column_type(statement.get(), 0) != SQLITE_TEXT) continue;
    rows.insert_or_assign(sqlite::ColumnText(statement.get(), 0), ColumnValue(statement.get(), 1, 2));
  }
  if (rc == SQLITE_DONE) return true;
  error = sqlite::ErrorText(db);
  code = rc;
  return false;
}

void Bind(sqlite3_stmt* statement, int index, const Value& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) sqlite3_bind_null(statement, index);
        if constexpr (std::is_same_v<T, std::int64_t>) sqlite3_bind_int64(statement, index, v);
        if constexpr (std::is_same_v<T, double>) sqlite3_bind_double(statement, index, v);
        if constexpr (std::is_same_v<T, std::string>) sqlite::BindText(statement, index, v);
        if constexpr (std::is_same_v<T, Blob>) {
          // SQLite keeps only the pointer, so the value must outlive the step that uses it.
          sqlite3_bind_blob64(statement, index, v.bytes.data(), v.bytes.size(), SQLITE_STATIC);
        }
      },
      value.data);
}

// Needs a statement standing on a row. The storage class must match too: an integer 1 does not
// equal a stored 1.0.
bool Holds(sqlite3_stmt* statement, int column, const Value& value) {
  const int found = sqlite3_column_type(statement, column);
  return std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return found == SQLITE_NULL;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          return found == SQLITE_INTEGER && sqlite3_column_int64(statement, column) == v;
        }
        if constexpr (std::is_same_v<T, double>) {
          // SQLite keeps a NaN as NULL; -0.0 and 0.0 compare equal, as stored.
          if (std::isnan(v)) return found == SQLITE_NULL;
          return found == SQLITE_FLOAT && sqlite3_column_double(statement, column) == v;
        }
        if constexpr (std::is_same_v<T, std::string>) return found == SQLITE_TEXT && sqlite::ColumnText(statement, column) == v;
        if constexpr (std::is_same_v<T, Blob>) return found == SQLITE_BLOB && sqlite::ColumnText(statement, column) == v.bytes;
      },
      value.data);
}

}  // namespace eng::prefs_values
