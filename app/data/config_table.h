// Reading one configuration table: the text asset "Configs/" + name, Base64
// of AES-256-ECB cipher text, whose plain text is a comma-separated table
// with a header line of column names.
//
// A table that is missing, cannot be deciphered or holds no table of its
// record at all is an error the caller must stop on: the game cannot run on
// part of its data. Faults inside a readable table (a bad cell, a short row,
// an empty line) are logged and cost only the field or line concerned.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/table_columns.h"
#include "app/data/table_text.h"

class KvEncryption;

namespace table {

inline constexpr std::string_view kFolder = "Configs/";

// "Configs/" + the record's table name.
template <class Record>
std::string AssetPath() {
  return std::string(kFolder) + std::string(Record::kTable);
}

// The plain text of the table asset at `assetPath`, or nothing with `error`
// saying why (the asset is missing, or DecipherText refused it).
std::optional<std::string> DecipherTable(std::string_view assetPath, const KvEncryption& encryption,
                                         std::string& error);

// Logs an empty line that was skipped.
void ReportEmptyLine(std::string_view table, std::size_t line);

// Logs a row whose key repeats an earlier row's.
void ReportRepeatedKey(std::string_view table, std::string_view key);

// Every table keeps the first row of a key. Offers each row of `rows`, in
// file order, to `index`, which answers false for a key it already holds;
// such a row is logged with the key `describe` gives it and left out of
// `rows`.
template <class Record, class Index, class Describe>
void KeepFirstOfEachKey(std::vector<Record>& rows, std::string_view table, Index index, Describe describe) {
  std::vector<Record> kept;
  kept.reserve(rows.size());
  for (Record& row : rows) {
    if (index(row)) {
      kept.push_back(std::move(row));
    } else {
      ReportRepeatedKey(table, describe(row));
    }
  }
  rows = std::move(kept);
}

// Appends one record per data line of `plain` to `rows`, in file order. An
// empty line is skipped with a warning: it is no row of the table, and a
// record made of it would key a role, weapon or text named "". False, with
// `error`, when there is no header line or the header names none of the
// record's columns (a damaged or wrong table).
template <class Record>
bool ParseTable(std::string_view plain, std::string_view table, std::vector<Record>& rows, std::string& error) {
  const std::vector<std::string_view> lines = SplitLines(plain);
  if (lines.empty() || lines[0].empty()) {
    error = "it has no header line";
    return false;
  }
  std::vector<std::string_view> header;
  SplitCells(lines[0], header);
  const Binder<Record> binder(header);
  if (!binder.NamesAnyColumn()) {
    error = "its header \"" + std::string(lines[0]) + "\" names none of its columns";
    return false;
  }
  rows.reserve(rows.size() + lines.size() - 1);
  std::vector<std::string_view> cells;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      ReportEmptyLine(table, i + 1);
      continue;
    }
    SplitCells(lines[i], cells);
    rows.push_back(binder.Bind(cells, RowSource{table, i + 1, header[0]}));
  }
  return true;
}

// Deciphers the table asset at `path` and reads it into `rows`.
template <class Record>
bool LoadTable(std::string_view path, const KvEncryption& encryption, std::vector<Record>& rows, std::string& error) {
  const std::optional<std::string> plain = DecipherTable(path, encryption, error);
  return plain && ParseTable(*plain, path, rows, error);
}

}  // namespace table
