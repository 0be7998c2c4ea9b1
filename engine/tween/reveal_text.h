// A text cut into what a typewriter reveals one at a time: visible characters
// (whole UTF-8 sequences, never half of one) and, with rich text, whole tags
// such as <color=#ff0000>, <b>, <size=30> and their closing forms, which take
// no place and are never cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Random;

class RevealText {
 public:
  RevealText() = default;
  RevealText(std::string text, bool richText);

  const std::string& text() const { return text_; }
  std::size_t visibleCount() const { return visible_.size(); }

  // Appends the text showing its first `shown` visible characters. Every tag
  // stays where it was written, so what opens also closes; each hidden
  // character is left out, or shows a random digit when `scramble` is given.
  void AppendRevealed(std::size_t shown, std::string& out, Random* scramble = nullptr) const;
  // Appends the visible characters from `from` up to (not including) `to`, without tags.
  void AppendVisible(std::size_t from, std::size_t to, std::string& out) const;

 private:
  struct Unit {
    std::uint32_t offset;
    std::uint32_t length;
    bool tag;
  };
  std::string text_;
  std::vector<Unit> units_;
  std::vector<std::uint32_t> visible_;  // indices into units_
};

// The length of the rich-text tag starting at `at` ("<b>", "</color>",
// "<size=30>"), or 0 when the "<" there is an ordinary character.
std::size_t RichTextTagLength(std::string_view text, std::size_t at);

}  // namespace eng
