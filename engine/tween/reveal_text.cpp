/*
 * Cuts a text once, in the constructor, into units that are each a whole tag or a whole visible
 * character, so that later calls only copy byte ranges. units_ covers the text in order without
 * gaps, and visible_ picks out the units that are not tags. AppendRevealed walks all units to keep
 * the tags, while AppendVisible goes straight to its range.
 */
#include "engine/tween/reveal_text.h"

#include <utility>

#include "engine/core/random.h"

namespace eng {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte is a character of its own.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t n = 1;
  if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
  } else if (lead >= 0xE0) {
    n = 3;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  }
  // A sequence cut off by the end of the text counts as single bytes, so no unit reaches past the
  // end.
  if (at + n > text.size()) return 1;
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

std::size_t RichTextTagLength(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '<') return 0;
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '/') ++i;
  if (i >= text.size() || !IsLetter(text[i])) return 0;
  while (i < text.size() && IsNameChar(text[i])) ++i;
  if (i < text.size() && text[i] == '=') {
    // A new "<" or a line end stops the value, so an unclosed "<size=" cannot swallow the tag
    // after it.
    ++i;
    while (i < text.size() && text[i] != '>' && text[i] != '<' && text[i] != '\n') ++i;
  }
  if (i >= text.size() || text[i] != '>') return 0;
  return i + 1 - at;
}

RevealText::RevealText(std::string text, bool richText) : text_(std::move(text)) {
  // Views the member, as the parameter has been moved from.
  const std::string_view view = text_;
  for (std::size_t at = 0; at < view.size();) {
    std::size_t tag = richText ? RichTextTagLength(view, at) : 0;
    std::size_t length = tag ? tag : SequenceLength(view, at);
    // Stored before the unit is added, so the size is that unit's index. "<b>Hi</b>" gives four
    // units and visible_ = {1, 2}.
    if (!tag) visible_.push_back(static_cast<std::uint32_t>(units_.size()));
    units_.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(length), tag != 0});
    at += length;
  }
}

// Does not stop at the last shown character, because closing tags may follow: "<b>Hi</b>" with
// `shown` 1 gives "<b>H</b>".
void RevealText::AppendRevealed(std::size_t shown, std::string& out, Random* scramble) const {
  std::size_t seen = 0;
  for (const Unit& unit : units_) {
    if (unit.tag) {
      out.append(text_, unit.offset, unit.length);
      continue;
    }
    if (seen++ < shown) {
      out.append(text_, unit.offset, unit.length);
    } else if (scramble) {
      out.push_back(static_cast<char>('0' + scramble->Range(0, 10)));
    }
  }
}

// A `to` past the end is cut back, and a `from` at or beyond `to` appends nothing.
void RevealText::AppendVisible(std::size_t from, std::size_t to, std::string& out) const {
  if (to > visible_.size()) to = visible_.size();
  for (std::size_t i = from; i < to; ++i) {
    const Unit& unit = units_[visible_[i]];
    out.append(text_, unit.offset, unit.length);
  }
}

}  // namespace eng
