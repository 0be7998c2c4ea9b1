#include "engine/core/utf8.h"

#include <cstddef>

namespace eng {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Lead {
  std::size_t length;  // of the whole sequence; 0 for a byte that cannot start one
  unsigned char secondMin;
  unsigned char secondMax;
};

// The well-formed byte sequences of the Unicode standard (table 3-7): the
// range of the second byte is what rules out overlong forms, surrogates and
// values past U+10FFFF; later bytes are any continuation byte.
Lead LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

std::string ToValidUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      text += bytes[i++];
      continue;
    }
    const Lead lead = LeadOf(byte);
    std::size_t good = lead.length == 0 ? 0 : 1;  // bytes of the sequence that check out so far
    while (good > 0 && good < lead.length && i + good < bytes.size()) {
      const auto next = static_cast<unsigned char>(bytes[i + good]);
      const bool fits = good == 1 ? next >= lead.secondMin && next <= lead.secondMax
                                  : next >= 0x80 && next <= 0xBF;
      if (!fits) break;
      ++good;
    }
    if (good > 0 && good == lead.length) {
      text.append(bytes.substr(i, good));
    } else {
      text += kReplacement;
    }
    i += good == 0 ? 1 : good;
  }
  return text;
}

}  // namespace eng
