/*
 * Recovers the plain text of a configuration table and cuts it into lines and cells. The steps
 * chain: DecipherText yields a string, SplitLines gives views into it, and SplitCells gives views
 * into one line. The string must therefore stay alive and unchanged while any line or cell is in
 * use.
 */
#include "app/data/table_text.h"

#include "engine/platform/crypto.h"
#include "foundation/kv_encryption.h"

namespace table {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// What the UTF-8 decoding puts where the bytes were not text: cipher text
// that was changed deciphers to blocks of noise that almost never are.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace

void DropByteOrderMark(std::string& text) {
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
}

std::optional<std::string> DecipherText(std::string_view cipher, const KvEncryption& encryption, std::string& error) {
  std::optional<std::string> plain;
  try {
    plain = encryption.AesDecrypt(cipher, {});
  } catch (const eng::CryptoError& failure) {
    error = std::string("it cannot be deciphered: ") + failure.what();
    return std::nullopt;
  }
  if (!plain) {
    error = "the asset is empty";
    return std::nullopt;
  }
  // One replacement character anywhere rejects the whole table, even if the table's author typed
  // it.
  if (plain->find(kReplacementCharacter) != std::string::npos) {
    error = "it deciphers to damaged text";
    return std::nullopt;
  }
  DropByteOrderMark(*plain);
  return plain;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // Without this step "a\r\nb" would give an empty line between the two. Empty lines in "a\n\nb"
    // are kept, so a line's index still matches its place in the text.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    // The rest of the line is a cell even when empty: an empty line gives one empty cell, and
    // "a,,b," gives four.
    if (comma == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return;
    }
    cells.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

}  // namespace table
