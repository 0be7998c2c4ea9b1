/*
 * Turns a failed cell or row into log lines that name the table, the line and the column, so a bad
 * value can be traced to its place in the table. Binder calls these functions while it fills a
 * record, and nothing here touches the record or stops the row: that choice stays with the caller.
 */
#include <string>

#include "app/data/table_columns.h"
#include "engine/base/log.h"

namespace table {

namespace {

std::string Where(const RowSource& source) {
  return std::string(source.table) + " line " + std::to_string(source.line);
}

}  // namespace

void ReportFormatError(const RowSource& source, std::string_view firstCell, std::string_view column,
                       std::string_view cell, std::string_view type) {
  // The first line is the message every table tool of ours has always
  // written; the second says where, which the first does not.
  eng::Log::Error("FormatException: Input string was not in a correct format.\nheadline[0]=" +
                  std::string(source.firstColumn) + " data[0]=" + std::string(firstCell));
  eng::Log::Warning(Where(source) + ": column " + std::string(column) + " holds \"" + std::string(cell) +
                    "\", which is not a " + std::string(type) + "; the field keeps its default");
}

void ReportOutOfRange(const RowSource& source, std::string_view column, std::string_view cell,
                      std::string_view type) {
  eng::Log::Exception(Where(source) + ": column " + std::string(column) + " holds \"" + std::string(cell) +
                      "\", out of the range of a " + std::string(type) +
                      "; this field and the ones after it keep their defaults");
}

void ReportShortRow(const RowSource& source, std::size_t cells, std::string_view column, std::size_t position) {
  // The position counts from 0, so 1 is added for the reader: a row of 3 cells with a column at
  // position 3 logs "has 3 cells, but column X is cell 4".
  eng::Log::Exception(Where(source) + " has " + std::to_string(cells) + " cells, but column " +
                      std::string(column) + " is cell " + std::to_string(position + 1) +
                      "; this field and the ones after it keep their defaults");
}

}  // namespace table
