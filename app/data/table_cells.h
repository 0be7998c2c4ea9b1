// Reading one cell of a configuration table as the type of its record field.
//
// Numbers are read with "." as the decimal separator whatever the user's
// locale: the tables are written that way, and a phone set to a language that
// writes "0,5" must not read "0.5" as 0 or fail on it. Nothing here consults
// the C or C++ locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace table {

enum class CellResult {
  Ok,
  Format,      // not in the format of the field's type; the field keeps its default
  OutOfRange,  // a number the field cannot hold; filling the row stops here
};

// Empty, or only blanks, tabs and line-ending characters.
bool IsBlank(std::string_view cell);
std::string_view TrimBlanks(std::string_view cell);

// A blank cell is 0 or false. Integers: decimal, optional sign. Floating
// numbers: decimal with optional sign, fraction and exponent; "inf" and
// "nan" are not numbers a table may hold. Booleans: "True" or "False" in any
// letter case; "1" and "0" are format errors. Blanks around the value are
// allowed. `out` is left alone unless the result is Ok.
CellResult ParseCell(std::string_view cell, int& out);
CellResult ParseCell(std::string_view cell, std::int64_t& out);
CellResult ParseCell(std::string_view cell, float& out);
CellResult ParseCell(std::string_view cell, double& out);
CellResult ParseCell(std::string_view cell, bool& out);
// Texts are taken as they are, blanks included.
CellResult ParseCell(std::string_view cell, std::string& out);

// The pieces of a list cell between "#" separators, empty pieces kept
// ("a##b" has three); an empty cell is an empty list.
std::vector<std::string> SplitList(std::string_view cell, char separator = '#');

// The type name used in log lines ("int", "float", ...).
template <class T>
constexpr std::string_view TypeName();
template <>
constexpr std::string_view TypeName<int>() { return "int"; }
template <>
constexpr std::string_view TypeName<std::int64_t>() { return "long"; }
template <>
constexpr std::string_view TypeName<float>() { return "float"; }
template <>
constexpr std::string_view TypeName<double>() { return "double"; }
template <>
constexpr std::string_view TypeName<bool>() { return "bool"; }
template <>
constexpr std::string_view TypeName<std::string>() { return "text"; }

}  // namespace table
