// The plain text of a configuration table: its way out of the cipher text,
// its lines, and cells split at every ",". There is no quoting or escaping,
// so a cell never holds a comma, and nothing is trimmed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KvEncryption;

namespace table {

// Drops a leading UTF-8 byte-order mark: spreadsheet programs write one, and
// it is no part of the first column's name.
void DropByteOrderMark(std::string& text);

// The plain text of a table's cipher text (Base64 of AES-256-ECB under the
// build's key), or nothing with `error` saying why: the text is empty, is not
// cipher text under the key, or deciphers to damaged text. A leading
// byte-order mark of the plain text is dropped.
std::optional<std::string> DecipherText(std::string_view cipher, const KvEncryption& encryption, std::string& error);

// A line ends at "\n", "\r" or "\r\n"; the terminator is not part of it, and
// a terminator at the very end of the text does not start another line.
// The views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// `cells` is cleared first, so one vector serves every line of a table.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells);

}  // namespace table
