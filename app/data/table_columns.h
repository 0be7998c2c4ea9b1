// The column table of a configuration record, and the binder that fills a
// record from one line of cells by column name.
//
// A record names its fields once, in declaration order, in a list macro
// LIST(COLUMN, FIELD): COLUMN(type, name) is a field filled from the table
// column of the same name, FIELD(type, name) a field with no column that the
// loader or a lookup sets. DUSKFRONT_TABLE_RECORD expands that one list into
// the fields and into Columns(), so the binder, the tests and the table tool
// cannot disagree on a column's name or type.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/data/table_cells.h"

namespace table {

template <class Record, class Field>
struct Column {
  std::string_view name;
  Field Record::*member;
};

}  // namespace table

#define DUSKFRONT_TABLE_FIELD(type, name) type name{};
#define DUSKFRONT_TABLE_COLUMN_ENTRY(type, name) ::table::Column<Self, type>{#name, &Self::name},
#define DUSKFRONT_TABLE_NOTHING(type, name)

// Inside `struct Record { ... }`: the fields, the asset name of its table
// (kTable, without the "Configs/" folder) and its column table.
#define DUSKFRONT_TABLE_RECORD(Record, tableName, LIST)                            \
  LIST(DUSKFRONT_TABLE_FIELD, DUSKFRONT_TABLE_FIELD)                               \
  static constexpr std::string_view kTable = tableName;                            \
  static constexpr auto Columns() {                                                \
    using Self = Record;                                                           \
    return std::tuple{LIST(DUSKFRONT_TABLE_COLUMN_ENTRY, DUSKFRONT_TABLE_NOTHING)}; \
  }

namespace table {

// Where a line comes from, for the log.
struct RowSource {
  std::string_view table;        // the asset, "Configs/Role"
  std::size_t line = 0;          // 1 is the header
  std::string_view firstColumn;  // the header's first name
};

// The log lines of the binder (table_binder.cpp).
void ReportFormatError(const RowSource& source, std::string_view firstCell, std::string_view column,
                       std::string_view cell, std::string_view type);
void ReportOutOfRange(const RowSource& source, std::string_view column, std::string_view cell,
                      std::string_view type);
void ReportShortRow(const RowSource& source, std::size_t cells, std::string_view column, std::size_t position);

template <class Record>
class Binder {
 public:
  static constexpr std::size_t kColumns = std::tuple_size_v<decltype(Record::Columns())>;

  // For every column of Record, the first header cell of that exact name
  // (case-sensitive, nothing trimmed); a header cell naming no column is ignored.
  explicit Binder(const std::vector<std::string_view>& header) {
    positions_.fill(-1);
    std::size_t i = 0;
    std::apply([&](const auto&... column) { ((positions_[i++] = Find(header, column.name)), ...); },
               Record::Columns());
  }

  bool NamesAnyColumn() const {
    for (int p : positions_) {
      if (p >= 0) return true;
    }
    return false;
  }

  // Fills the fields in declaration order. A cell in the wrong format leaves
  // its field at the default and the next field goes on; a row too short for
  // a column, or a number too large for its field, ends the filling there and
  // the record keeps what was filled before.
  Record Bind(const std::vector<std::string_view>& cells, const RowSource& source) const {
    Record record{};
    bool stopped = false;
    BindAll(record, cells, source, stopped, std::make_index_sequence<kColumns>{});
    return record;
  }

 private:
  static int Find(const std::vector<std::string_view>& header, std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (header[i] == name) return static_cast<int>(i);
    }
    return -1;
  }

  template <std::size_t... I>
  void BindAll(Record& record, const std::vector<std::string_view>& cells, const RowSource& source,
               bool& stopped, std::index_sequence<I...>) const {
    const auto columns = Record::Columns();
    (BindOne(record, std::get<I>(columns), positions_[I], cells, source, stopped), ...);
  }

  template <class Field>
  static void BindOne(Record& record, const Column<Record, Field>& column, int position,
                      const std::vector<std::string_view>& cells, const RowSource& source, bool& stopped) {
    if (stopped || position < 0) return;
    const auto at = static_cast<std::size_t>(position);
    if (at >= cells.size()) {
      ReportShortRow(source, cells.size(), column.name, at);
      stopped = true;
      return;
    }
    switch (ParseCell(cells[at], record.*column.member)) {
      case CellResult::Ok:
        return;
      case CellResult::Format:
        ReportFormatError(source, cells.empty() ? std::string_view{} : cells[0], column.name, cells[at],
                          TypeName<Field>());
        return;
      case CellResult::OutOfRange:
        ReportOutOfRange(source, column.name, cells[at], TypeName<Field>());
        stopped = true;
        return;
    }
  }

  std::array<int, kColumns> positions_{};
};

}  // namespace table
