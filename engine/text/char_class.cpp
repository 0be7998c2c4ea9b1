/*
 * Classifies single characters for line breaking with two lookup tables, a list of code ranges and
 * a short comparison. The functions keep no state and their answers overlap: U+3002 is both CJK
 * and barred from starting a line, and U+3000 is both CJK and a breaking space. A caller therefore
 * has to weigh the table answers against IsCjk instead of treating the classes as exclusive.
 */
#include "engine/text/char_class.h"

#include <algorithm>
#include <iterator>

namespace eng {
namespace {

// Besides closing marks and small kana this holds percent signs, so "50%" is not split before the
// sign.
constexpr char32_t kNoStart[] = {
    U'!', U')', U',', U'.', U':', U';', U'?', U']', U'}', U'%',
    U'\u00B7', U'\u2019', U'\u201D', U'\u2026', U'\u2030',
    U'\u3001', U'\u3002', U'\u3005', U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015',
    U'\u3017', U'\u3019', U'\u301F', U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063',
    U'\u3083', U'\u3085', U'\u3087', U'\u308E', U'\u309B', U'\u309C', U'\u309D', U'\u309E', U'\u30A1',
    U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3', U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE',
    U'\u30F5', U'\u30F6', U'\u30FB', U'\u30FC', U'\u30FD', U'\u30FE', U'\uFF01', U'\uFF05', U'\uFF09',
    U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D', U'\uFF5E', U'\uFF61',
    U'\uFF63', U'\uFF64',
};

// The dollar and yen signs stand here with the opening brackets, which keeps a sign on the same
// line as the amount after it.
constexpr char32_t kNoEnd[] = {
    U'(', U'[', U'{', U'$', U'\u2018', U'\u201C', U'\u3008', U'\u300A', U'\u300C', U'\u300E',
    U'\u3010', U'\u3014', U'\u3016', U'\u3018', U'\u301D', U'\uFF04', U'\uFF08', U'\uFF3B', U'\uFF5B',
    U'\uFF62', U'\uFFE5',
};

// Taking the array by reference lets N be deduced, so a table can grow without a count to update.
// The scan is linear and needs no sorted order.
template <std::size_t N>
bool In(const char32_t (&table)[N], char32_t c) {
  return std::find(std::begin(table), std::end(table), c) != std::end(table);
}

}  // namespace

// Both ends of each range are included. The last one spans planes 2 and 3 whole, while plane 1 is
// left out, so an emoji such as U+1F600 gives false.
bool IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) ||    // Hangul jamo
         (c >= 0x2E80 && c <= 0x2FDF) ||    // radicals
         (c >= 0x3000 && c <= 0x303F) ||    // CJK symbols and punctuation
         (c >= 0x3040 && c <= 0x30FF) ||    // kana
         (c >= 0x3100 && c <= 0x31FF) ||    // bopomofo, kana extensions
         (c >= 0x3200 && c <= 0x33FF) ||    // enclosed letters, compatibility
         (c >= 0x3400 && c <= 0x4DBF) ||    // extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||    // unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||    // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width and half-width forms
         (c >= 0x20000 && c <= 0x3FFFF);    // supplementary ideographs
}

bool IsNoLineStart(char32_t c) { return In(kNoStart, c); }
bool IsNoLineEnd(char32_t c) { return In(kNoEnd, c); }
bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

}  // namespace eng
