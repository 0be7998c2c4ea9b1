/*
 * Converts the text of one table cell into a typed value and reports the outcome as a CellResult.
 * Integers and floating numbers follow the same steps: a blank gives zero, otherwise the text is
 * trimmed, loses a plus, is parsed into a local and is stored only on success. That last step lets
 * Binder keep a field's default after a failed cell. Text cells skip these steps, and SplitList
 * cuts a cell into pieces without parsing them.
 */
#include "app/data/table_cells.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace table {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// from_chars takes a minus but no plus; the tables may write either.
std::string_view DropPlus(std::string_view text) {
  // The second character is checked so that "+-5" keeps its plus and fails in from_chars; without
  // the check it would be read as -5. A lone "+" is kept too and fails the same way.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

template <class Int>
CellResult ParseInteger(std::string_view cell, Int& out) {
  if (IsBlank(cell)) {
    out = 0;
    return CellResult::Ok;
  }
  const std::string_view text = DropPlus(TrimBlanks(cell));
  Int value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (error == std::errc::result_out_of_range) return CellResult::OutOfRange;
  // from_chars stops at the first character it cannot use and still reports success, so the end
  // must be compared: "12a" and "12.5" both parse 12 and are refused here as integers.
  if (error != std::errc() || end != text.data() + text.size()) return CellResult::Format;
  out = value;
  return CellResult::Ok;
}

// Only digits, one point, an exponent and signs: from_chars would also take
// "inf" and "nan", which no table means.
bool LooksDecimal(std::string_view text) {
  for (char c : text) {
    const bool ok = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!ok) return false;
  }
  return true;
}

CellResult ParseDouble(std::string_view cell, double& out) {
  if (IsBlank(cell)) {
    out = 0;
    return CellResult::Ok;
  }
  const std::string_view text = DropPlus(TrimBlanks(cell));
  if (!LooksDecimal(text)) return CellResult::Format;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) return CellResult::OutOfRange;
  if (error != std::errc() || end != text.data() + text.size()) return CellResult::Format;
  out = value;
  return CellResult::Ok;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    // Folding the ASCII letters by hand keeps the comparison independent of the locale, which
    // tolower would consult.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool IsBlank(std::string_view cell) { return cell.find_first_not_of(kBlanks) == std::string_view::npos; }

std::string_view TrimBlanks(std::string_view cell) {
  const std::size_t first = cell.find_first_not_of(kBlanks);
  // A cell of blanks has no first character to keep, and substr would throw on npos.
  if (first == std::string_view::npos) return {};
  const std::size_t last = cell.find_last_not_of(kBlanks);
  return cell.substr(first, last - first + 1);
}

CellResult ParseCell(std::string_view cell, int& out) { return ParseInteger(cell, out); }

CellResult ParseCell(std::string_view cell, std::int64_t& out) { return ParseInteger(cell, out); }

CellResult ParseCell(std::string_view cell, double& out) { return ParseDouble(cell, out); }

CellResult ParseCell(std::string_view cell, float& out) {
  double value = 0;
  const CellResult result = ParseDouble(cell, value);
  if (result != CellResult::Ok) return result;
  // The range is checked before the cast because converting a double beyond the float range is
  // undefined. "1e39" fits a double but exceeds the float maximum of about 3.4e38, so it is
  // OutOfRange.
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return CellResult::OutOfRange;
  out = static_cast<float>(value);
  return CellResult::Ok;
}

CellResult ParseCell(std::string_view cell, bool& out) {
  if (IsBlank(cell)) {
    out = false;
    return CellResult::Ok;
  }
  const std::string_view text = TrimBlanks(cell);
  if (EqualsIgnoringCase(text, "true")) {
    out = true;
    return CellResult::Ok;
  }
  if (EqualsIgnoringCase(text, "false")) {
    out = false;
    return CellResult::Ok;
  }
  return CellResult::Format;
}

CellResult ParseCell(std::string_view cell, std::string& out) {
  out.assign(cell);
  return CellResult::Ok;
}

std::vector<std::string> SplitList(std::string_view cell, char separator) {
  std::vector<std::string> pieces;
  if (cell.empty()) return pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = cell.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(cell.substr(start));
      return pieces;
    }
    pieces.emplace_back(cell.substr(start, at - start));
    // After a trailing separator start equals the cell's size, which substr accepts, so "a#" gives
    // "a" and an empty piece.
    start = at + 1;
  }
}

}  // namespace table
