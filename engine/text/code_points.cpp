/*
 * Converts between UTF-8 bytes and code points. Decoding never fails: an ill-formed byte becomes
 * U+FFFD with length 1, and reading resumes at the next byte. Each decoded entry keeps its byte
 * offset and length, on which DropLastCodePoint relies.
 */
#include "engine/text/code_points.h"

namespace eng {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// One code point at `i`, or U+FFFD over the ill-formed bytes (one byte at a time).
CodePoint DecodeOne(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) return {c, i, 1};
  std::size_t need = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  // Lead bytes C0 and C1 are left out because they could only encode values below 0x80 in two
  // bytes.
  if (c >= 0xC2 && c <= 0xDF) {
    need = 1, value = c & 0x1F, minimum = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 2, value = c & 0x0F, minimum = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3, value = c & 0x07, minimum = 0x10000;
  } else {
    return {0xFFFD, i, 1};
  }
  for (std::size_t k = 1; k <= need; ++k) {
    if (i + k >= s.size() || !IsContinuation(b(i + k))) return {0xFFFD, i, 1};
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, with length
    // 3.
    value = (value << 6) | (b(i + k) & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past the Unicode limit. E0 80 80 yields 0, below
  // the minimum 0x800, so its three bytes come out as three U+FFFD.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {0xFFFD, i, 1};
  return {value, i, need + 1};
}

}  // namespace

std::vector<CodePoint> DecodeUtf8(std::string_view text) {
  std::vector<CodePoint> out;
  // Each code point takes at least one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    CodePoint cp = DecodeOne(text, i);
    out.push_back(cp);
    i += cp.length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t v) {
  if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) v = 0xFFFD;
  if (v < 0x80) {
    out += static_cast<char>(v);
  } else if (v < 0x800) {
    out += static_cast<char>(0xC0 | (v >> 6));
    out += static_cast<char>(0x80 | (v & 0x3F));
  } else if (v < 0x10000) {
    out += static_cast<char>(0xE0 | (v >> 12));
    out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (v & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (v >> 18));
    out += static_cast<char>(0x80 | ((v >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (v & 0x3F));
  }
}

std::size_t DropLastCodePoint(std::string_view text) {
  if (text.empty()) return 0;
  std::vector<CodePoint> cps = DecodeUtf8(text);
  // The offset where the last code point begins is the length to keep: 1 for "a" followed by a
  // three-byte character.
  return cps.back().offset;
}

std::size_t CodePointCount(std::string_view text) { return DecodeUtf8(text).size(); }

}  // namespace eng
