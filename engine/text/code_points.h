// UTF-8 to code points and back, for text layout and editing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct CodePoint {
  char32_t value;
  std::size_t offset;  // byte offset of its first byte in the decoded text
  std::size_t length;  // bytes it took (1 to 4)
};

// Every code point of `text`; an ill-formed byte sequence reads as U+FFFD.
std::vector<CodePoint> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t value);
// The byte length of `text` without its last code point (0 for empty text).
std::size_t DropLastCodePoint(std::string_view text);
std::size_t CodePointCount(std::string_view text);

}  // namespace eng
