// The plain text of a configuration table: lines, and cells split at every
// ",". There is no quoting or escaping, so a cell never holds a comma, and
// nothing is trimmed.
#pragma once

#include <string_view>
#include <vector>

namespace table {

// A line ends at "\n", "\r" or "\r\n"; the terminator is not part of it, and
// a terminator at the very end of the text does not start another line.
// The views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// `cells` is cleared first, so one vector serves every line of a table.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells);

}  // namespace table
