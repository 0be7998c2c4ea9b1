// The preference store's values as the frame thread keeps them, and the
// changes of a frame on their way to the file. Engine-internal.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng::prefs_values {

// The storage types of the "type" column; stored in files, so never renumbered.
enum class ValueType : int { Int = 0, Float = 1, Text = 2 };

// Bytes of a "value" column of the BLOB class: no setter writes one, but a
// file may hold one, and it must not read as text.
struct Blob {
  std::string bytes;
  bool operator==(const Blob&) const = default;
};

// One row as SQLite holds it: the "type" column as found, and the value in
// its storage class (a NaN float is stored, and read back, as NULL).
struct Value {
  int type = 0;
  std::variant<std::monostate, std::int64_t, double, std::string, Blob> data;
};

using Rows = std::map<std::string, Value, std::less<>>;

// Changes not yet in the file, latest first: `clearAll` removes every row
// before the rows here are written; a row without a value deletes its key.
struct Batch {
  bool clearAll = false;
  std::map<std::string, std::optional<Value>, std::less<>> rows;

  bool empty() const { return !clearAll && rows.empty(); }
  std::size_t size() const { return rows.size() + (clearAll ? 1 : 0); }
  void Set(std::string_view key, const Value& value);
  void Erase(std::string_view key);
  void Clear();
  // Lays `later` over this batch: its changes win, and its clearing drops
  // every change made before it.
  void Merge(Batch&& later);
};

// Reads every row of the table into `rows`; false (with `error`) on failure.
bool LoadRows(sqlite3* db, Rows& rows, std::string& error, int& code);

// Binds `value` to the parameter `index` of `statement`.
void Bind(sqlite3_stmt* statement, int index, const Value& value);

// Whether column `column` of the current row holds `value` as Bind wrote it.
bool Holds(sqlite3_stmt* statement, int column, const Value& value);

}  // namespace eng::prefs_values
